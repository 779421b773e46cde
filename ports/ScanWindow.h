// What the scan needs of its progress window: show, hide, and a status text that is painted at
// once (no message loop runs during a scan).
#pragma once

#include <string>

class ScanWindow {
public:
  virtual ~ScanWindow() = default;
  virtual void Show() = 0;
  virtual void Hide() = 0;
  // Sets the caption of StatusInfoLbl and repaints the window synchronously.
  virtual void SetStatus(const std::string& text) = 0;
};
