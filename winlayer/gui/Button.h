// A push button. Enter presses the form's default button (TForm::SetDefaultButton).
#pragma once

#include "winlayer/gui/Control.h"

class TButton : public TControl {
public:
  TButton(TWinControl& parent, const TBounds& bounds, const std::string& caption,
          bool isDefault = false);
  TNotifyEvent OnClick;
  void Click() { if (OnClick) OnClick(*this); }
  void HandleCommand(WORD code) override { if (code == BN_CLICKED) Click(); }
};
