// An image: shows a picture stretched to the control's size. The picture is owned by the
// image.
#pragma once

#include "winlayer/gui/WinControl.h"

class TImage : public TWinControl {
public:
  TImage(TWinControl& parent, const TBounds& bounds, BitmapHandle picture);

protected:
  void Paint(HDC dc, const RECT& client) override;

private:
  BitmapHandle picture_;
};
