// Picture: a DIB section with the 16-colour palette; GDI maps every colour drawn into it to
// one of the 16.
#include "winlayer/gui/Picture.h"

#include <array>

namespace {

constexpr std::array<COLORREF, 16> kColours = {
    RGB(0, 0, 0),       RGB(128, 0, 0),   RGB(0, 128, 0),   RGB(128, 128, 0),
    RGB(0, 0, 128),     RGB(128, 0, 128), RGB(0, 128, 128), RGB(192, 192, 192),
    RGB(128, 128, 128), RGB(255, 0, 0),   RGB(0, 255, 0),   RGB(255, 255, 0),
    RGB(0, 0, 255),     RGB(255, 0, 255), RGB(0, 255, 255), RGB(255, 255, 255)};

struct SixteenColourInfo {
  BITMAPINFOHEADER header;
  RGBQUAD colours[16];
};

}  // namespace

// Only the low four bits of index count, so 17 gives the same colour as 1, and -1 gives white.
COLORREF StandardColour(int index) { return kColours[static_cast<size_t>(index) & 15]; }

// If the DIB section cannot be created, a null handle is returned and draw is never called.
BitmapHandle MakePicture(int width, int height, const PictureDrawing& draw) {
  SixteenColourInfo info{};
  info.header.biSize = sizeof info.header;
  info.header.biWidth = width;
  // A positive height makes the DIB bottom-up, with row 0 at the bottom of the bits.
  info.header.biHeight = height;
  info.header.biPlanes = 1;
  info.header.biBitCount = 4;
  info.header.biCompression = BI_RGB;
  info.header.biClrUsed = 16;
  for (size_t i = 0; i < 16; ++i)
    info.colours[i] = {GetBValue(kColours[i]), GetGValue(kColours[i]), GetRValue(kColours[i]),
                       0};
  void* bits = nullptr;
  ScreenDc screen;
  BitmapHandle bitmap(CreateDIBSection(screen.get(), reinterpret_cast<BITMAPINFO*>(&info),
                                       DIB_RGB_COLORS, &bits, nullptr, 0));
  if (!bitmap) return bitmap;
  MemoryDcHandle dc(CreateCompatibleDC(screen.get()));
  SelectedObject selected(dc.get(), bitmap.get());
  draw(dc.get(), width, height);
  // GDI may batch drawing calls; flushing makes sure they have reached the section's bits before
  // the bitmap is handed on.
  GdiFlush();
  return bitmap;
}

// Because the picture holds only the 16 standard colours, GetPixel returns one of them. A
// transparent colour outside that set matches no pixel, and the icon then has no see-through
// pixels.
IconHandle MakeIcon(int size, COLORREF transparent, const PictureDrawing& draw) {
  BitmapHandle colour = MakePicture(size, size, draw);
  BitmapHandle mask(CreateBitmap(size, size, 1, 1, nullptr));
  {
    ScreenDc screen;
    MemoryDcHandle source(CreateCompatibleDC(screen.get()));
    MemoryDcHandle target(CreateCompatibleDC(screen.get()));
    SelectedObject s(source.get(), colour.get());
    SelectedObject t(target.get(), mask.get());
    // In the monochrome mask, white marks pixels where the screen shows through and black marks
    // pixels taken from the colour bitmap.
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x)
        SetPixel(target.get(), x, y,
                 GetPixel(source.get(), x, y) == transparent ? RGB(255, 255, 255) : RGB(0, 0, 0));
    // Transparent pixels must be black in the colour bitmap for the mask to show through.
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x)
        if (GetPixel(source.get(), x, y) == transparent) SetPixel(source.get(), x, y, RGB(0, 0, 0));
  }
  // TRUE makes this an icon rather than a cursor, so the two hotspot fields are not used.
  ICONINFO info{TRUE, 0, 0, mask.get(), colour.get()};
  return IconHandle(CreateIconIndirect(&info));
}
