// CheckBox: an automatic check box whose state is mirrored in the object.
#include "winlayer/gui/CheckBox.h"

TCheckBox::TCheckBox(TWinControl& parent, const TBounds& bounds, const std::string& caption,
                     bool checked)
    : TControl(&parent, bounds, caption), checked_(checked) {
  CreateChildWindow("BUTTON", WS_TABSTOP | BS_AUTOCHECKBOX, 0);
  // The new window starts unchecked, so the stored state is written to it; no click event fires
  // here.
  SendMessageA(Handle(), BM_SETCHECK, checked_ ? BST_CHECKED : BST_UNCHECKED, 0);
}

void TCheckBox::SetChecked(bool checked) {
  // A write that changes nothing returns here, so OnClick fires only on a real change.
  if (checked == checked_) return;
  checked_ = checked;
  if (Handle()) SendMessageA(Handle(), BM_SETCHECK, checked_ ? BST_CHECKED : BST_UNCHECKED, 0);
  if (OnClick) OnClick(*this);
}

void TCheckBox::HandleCommand(WORD code) {
  if (code != BN_CLICKED) return;
  // BS_AUTOCHECKBOX has already toggled the window itself; its state is read back, and a notice
  // that leaves it as stored raises no event.
  const bool now = SendMessageA(Handle(), BM_GETCHECK, 0, 0) == BST_CHECKED;
  if (now == checked_) return;
  checked_ = now;
  if (OnClick) OnClick(*this);
}
