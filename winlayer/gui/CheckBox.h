// A check box. Its click event fires whenever its state changes: by the mouse, by the
// keyboard, and when the program sets Checked.
#pragma once

#include "winlayer/gui/Control.h"

class TCheckBox : public TControl {
public:
  TCheckBox(TWinControl& parent, const TBounds& bounds, const std::string& caption,
            bool checked);
  TNotifyEvent OnClick;

  bool Checked() const { return checked_; }
  void SetChecked(bool checked);
  void HandleCommand(WORD code) override;

private:
  bool checked_;
};
