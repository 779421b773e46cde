// What the merge and the delete-all command need of the merge progress window mergemessFm:
// show it modeless and in front, set its two labels, repaint it at once (no events are
// processed while they run), hide it. The administration program implements it over
// TmergemessFm; a setter changes the text only, Update paints it.
#pragma once

#include <string>

class MergeProgressWindow {
public:
  virtual ~MergeProgressWindow() = default;
  virtual void Show() = 0;
  virtual void Hide() = 0;
  virtual void SetLabel1(const std::string& text) = 0;       // TmergemessFm.Label1
  virtual void SetFilenameLbl(const std::string& text) = 0;  // FilenameLbl
  virtual void Update() = 0;  // TWinControl.Update: repaint now, synchronously
};
