// A one-line edit box without a length limit of its own. Its change event fires whenever its
// text changes, by typing or when the program sets Text.
#pragma once

#include "winlayer/gui/Control.h"

class TEdit : public TControl {
public:
  TEdit(TWinControl& parent, const TBounds& bounds, const std::string& text = "");
  TNotifyEvent OnChange;

  const std::string& Text() const { return caption_; }
  void SetText(const std::string& text);
  void HandleCommand(WORD code) override;

private:
  bool settingText_ = false;
};
