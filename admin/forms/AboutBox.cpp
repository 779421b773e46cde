// AboutBox: laid out at 120 pixels per inch and scaled to the screen when created; centred.
#include "admin/forms/AboutBox.h"

#include "admin/forms/Pictures.h"

// Lays out the about box from design places given at 120 pixels per inch, scaling each one to the
// screen before the frame and the controls are built, so the dialog keeps its proportions at any
// DPI.
TAboutBox* AboutBox = nullptr;

namespace {

// MulDiv rounds to the nearest pixel: at 96 dpi the design width 367 becomes 367*96/120 = 293.6,
// so 294.
int Scaled(int designPixels) { return MulDiv(designPixels, TForm::ScreenDpi(), 120); }

// Labels pass no size, and Scaled(0) stays 0.
TBounds Place(int left, int top, int width = 0, int height = 0) {
  return {Scaled(left), Scaled(top), Scaled(width), Scaled(height)};
}

TFormFrame AboutFrame() {
  TFormFrame frame;
  frame.Caption = "About";
  frame.Border = TFormBorder::Dialog;
  frame.Bounds = Place(0, 0, 367, 262);
  frame.ClientSized = true;
  frame.Centered = true;
  frame.FontHeight = -Scaled(14);
  return frame;
}

}  // namespace

TAboutBox::TAboutBox()
    : TForm(AboutFrame()),
      Panel1(*this, Place(10, 10, 346, 208), TBevelCut::Lowered, TBevelCut::Raised),
      ProgramIcon(Panel1, Place(10, 10, 80, 70), ProgramPicture()),
      ProductName(Panel1, Place(108, 20), "Veltrask - Software scanner"),
      Version(Panel1, Place(108, 49), "Version 1.1.2 (beta)"),
      Copyright(Panel1, Place(10, 89), "Copyright (C) 2026 The Veltrask developers"),
      Label1(Panel1, Place(10, 158), "For information, patches, and full release versions"),
      Label2(Panel1, Place(10, 177), "https://veltrask.example.org/"),
      OKButton(*this, Place(137, 222, 92, 30), "OK", true) {
  SetDefaultButton(OKButton);
  OKButton.OnClick = [this](TComponent& sender) { OKButtonClick(sender); };
}

// Hiding keeps the form alive, so the About button can show it again.
void TAboutBox::OKButtonClick(TComponent& /*sender*/) { Hide(); }
