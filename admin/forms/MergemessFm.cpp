// MergemessFm: a dialog frame without system menu, laid out at 96 pixels per inch and scaled
// to the screen.
#include "admin/forms/MergemessFm.h"

TmergemessFm* mergemessFm = nullptr;

namespace {

int Scaled(int designPixels) { return MulDiv(designPixels, TForm::ScreenDpi(), 96); }

TFormFrame MergemessFrame() {
  TFormFrame frame;
  frame.Caption = "Pleast Wait.";
  frame.Border = TFormBorder::DialogNoSysMenu;
  frame.Bounds = {399, 410, Scaled(164), Scaled(48)};
  frame.ClientSized = true;
  frame.FontHeight = -Scaled(11);
  return frame;
}

}  // namespace

TmergemessFm::TmergemessFm()
    : TForm(MergemessFrame()),
      Label1(*this, {Scaled(8), Scaled(8), 0, 0}, "Mergeing Data Files...."),
      FilenameLbl(*this, {Scaled(8), Scaled(24), 0, 0}, "none") {}
