// Button: a standard push button.
#include "winlayer/gui/Button.h"

// The bold default look comes from isDefault; only SetDefaultButton makes Enter press this button.
TButton::TButton(TWinControl& parent, const TBounds& bounds, const std::string& caption,
                 bool isDefault)
    : TControl(&parent, bounds, caption) {
  CreateChildWindow("BUTTON", WS_TABSTOP | (isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON), 0);
}
