// Image: StretchBlt of the picture over the whole client area.
#include "winlayer/gui/Image.h"

TImage::TImage(TWinControl& parent, const TBounds& bounds, BitmapHandle picture)
    : TWinControl(&parent, bounds, ""), picture_(std::move(picture)) {
  CreateContainerWindow(0, 0);
}

// Paints nothing when the image holds no picture; otherwise the whole bitmap is stretched over the
// client area, so its aspect ratio follows the control's size.
void TImage::Paint(HDC dc, const RECT& client) {
  if (!picture_) return;
  BITMAP info{};
  GetObjectA(picture_.get(), sizeof info, &info);
  MemoryDcHandle source(CreateCompatibleDC(dc));
  SelectedObject picture(source.get(), picture_.get());
  // COLORONCOLOR drops the rows and columns that shrinking removes instead of blending them.
  SetStretchBltMode(dc, COLORONCOLOR);
  StretchBlt(dc, 0, 0, client.right, client.bottom, source.get(), 0, 0, info.bmWidth,
             info.bmHeight, SRCCOPY);
}
