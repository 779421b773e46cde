// Pictures: a monitor with a magnifying glass (the program), a table with a red cross (empty
// the table), a sheet with comma-separated lines (the export) and an "i" in a blue disc (about).
// Tool button pictures use olive as their transparent colour, in their bottom-left pixel.
#include "admin/forms/Pictures.h"

#include "winlayer/gui/Picture.h"

namespace {

enum Colour {
  Black = 0, Maroon = 1, Green = 2, Olive = 3, Navy = 4, Purple = 5, Teal = 6, Silver = 7,
  Grey = 8, Red = 9, Lime = 10, Yellow = 11, Blue = 12, Fuchsia = 13, Aqua = 14, White = 15
};

void Fill(HDC dc, int left, int top, int right, int bottom, Colour colour) {
  BrushHandle brush(CreateSolidBrush(StandardColour(colour)));
  RECT rect{left, top, right, bottom};
  FillRect(dc, &rect, brush.get());
}

void Line(HDC dc, int x1, int y1, int x2, int y2, Colour colour, int width = 1) {
  UniqueHandle<HPEN, GdiObjectTraits> pen(CreatePen(PS_SOLID, width, StandardColour(colour)));
  SelectedObject selected(dc, pen.get());
  MoveToEx(dc, x1, y1, nullptr);
  LineTo(dc, x2, y2);
}

void Disc(HDC dc, int left, int top, int right, int bottom, Colour fill, Colour edge,
          int width = 1) {
  BrushHandle brush(CreateSolidBrush(StandardColour(fill)));
  UniqueHandle<HPEN, GdiObjectTraits> pen(CreatePen(PS_SOLID, width, StandardColour(edge)));
  SelectedObject b(dc, brush.get());
  SelectedObject p(dc, pen.get());
  Ellipse(dc, left, top, right, bottom);
}

// The program's emblem on a square of side n: a monitor and a magnifying glass over it.
void DrawEmblem(HDC dc, int n, Colour background) {
  auto s = [n](int v) { return v * n / 32; };
  Fill(dc, 0, 0, n, n, background);
  Fill(dc, s(2), s(3), s(26), s(21), Grey);      // monitor case
  Fill(dc, s(4), s(5), s(24), s(19), Navy);      // screen
  for (int row = 0; row < 3; ++row)              // listed findings
    Fill(dc, s(6), s(7 + row * 4), s(6 + 14 - row * 3), s(9 + row * 4), Aqua);
  Fill(dc, s(11), s(21), s(17), s(25), Grey);    // stand
  Fill(dc, s(7), s(25), s(21), s(27), Black);
  Disc(dc, s(15), s(11), s(27), s(23), White, Black, n >= 64 ? 3 : 2);  // glass
  Line(dc, s(25), s(21), s(30), s(29), Maroon, n >= 64 ? 5 : 3);         // handle
}

}  // namespace

IconHandle MainWindowIcon() {
  return MakeIcon(32, StandardColour(Fuchsia),
                  [](HDC dc, int n, int) { DrawEmblem(dc, n, Fuchsia); });
}

BitmapHandle ProgramPicture() {
  return MakePicture(64, 64, [](HDC dc, int n, int) { DrawEmblem(dc, n, Silver); });
}

BitmapHandle EmptyTablePicture() {
  return MakePicture(24, 22, [](HDC dc, int w, int h) {
    Fill(dc, 0, 0, w, h, Olive);
    Fill(dc, 2, 3, 20, 19, White);
    Fill(dc, 2, 3, 20, 6, Navy);                   // title row
    for (int y = 9; y < 19; y += 4) Line(dc, 2, y, 20, y, Grey);
    Line(dc, 8, 3, 8, 19, Grey);
    Line(dc, 14, 3, 14, 19, Grey);
    UniqueHandle<HPEN, GdiObjectTraits> frame(CreatePen(PS_SOLID, 1, StandardColour(Black)));
    {
      SelectedObject p(dc, frame.get());
      SelectedObject b(dc, GetStockObject(NULL_BRUSH));
      Rectangle(dc, 2, 3, 20, 19);
    }
    Line(dc, 12, 10, 22, 20, Red, 2);              // the cross
    Line(dc, 22, 10, 12, 20, Red, 2);
  });
}

BitmapHandle CsvOutputPicture() {
  return MakePicture(16, 16, [](HDC dc, int w, int h) {
    Fill(dc, 0, 0, w, h, Olive);
    Fill(dc, 2, 1, 13, 15, White);
    UniqueHandle<HPEN, GdiObjectTraits> frame(CreatePen(PS_SOLID, 1, StandardColour(Black)));
    {
      SelectedObject p(dc, frame.get());
      SelectedObject b(dc, GetStockObject(NULL_BRUSH));
      Rectangle(dc, 2, 1, 13, 15);
    }
    for (int y = 4; y <= 12; y += 3) {             // values and commas
      Line(dc, 4, y, 7, y, Navy);
      Fill(dc, 8, y, 9, y + 2, Red);
      Line(dc, 10, y, 12, y, Navy);
    }
  });
}

BitmapHandle AboutPicture() {
  return MakePicture(16, 16, [](HDC dc, int w, int h) {
    Fill(dc, 0, 0, w, h, Olive);
    Disc(dc, 1, 1, 15, 15, Blue, Navy);
    Fill(dc, 7, 4, 9, 6, White);                   // the dot of the "i"
    Fill(dc, 7, 7, 9, 12, White);
  });
}
