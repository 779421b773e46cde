// Label: an SS_OWNERDRAW static control; the text is drawn and measured with DrawTextA in the
// label's font.
#include "winlayer/gui/Label.h"

#include <vector>

namespace {

constexpr UINT kTextFormat = DT_SINGLELINE | DT_LEFT | DT_TOP;

// How far the text's ink reaches when drawn as dc draws it: drawn into a bitmap compatible
// with dc, and the rightmost inked column found.
int InkWidth(HDC dc, HFONT font, const std::string& text, SIZE measured) {
  const int width = measured.cx * 2 + 16;
  const int height = measured.cy + 2;
  MemoryDcHandle memory(CreateCompatibleDC(dc));
  BitmapHandle bitmap(CreateCompatibleBitmap(dc, width, height));
  if (!memory || !bitmap) return measured.cx;
  SelectedObject selectedBitmap(memory.get(), bitmap.get());
  SelectedObject selectedFont(memory.get(), font);
  RECT rect{0, 0, width, height};
  FillRect(memory.get(), &rect, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  SetBkMode(memory.get(), TRANSPARENT);
  SetTextColor(memory.get(), RGB(0, 0, 0));
  DrawTextA(memory.get(), text.c_str(), -1, &rect, kTextFormat);
  BITMAPINFO info{};
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  std::vector<DWORD> pixels(static_cast<size_t>(width) * height);
  if (!GetDIBits(memory.get(), bitmap.get(), 0, height, pixels.data(), &info, DIB_RGB_COLORS))
    return measured.cx;
  for (int x = width - 1; x >= 0; --x)
    for (int y = 0; y < height; ++y)
      if ((pixels[static_cast<size_t>(y) * width + x] & 0xFFFFFF) != 0xFFFFFF)
        return x + 1 > measured.cx ? x + 1 : measured.cx;
  return measured.cx;
}

// Some font substitutes are drawn a little wider than their metrics say: the ratio of drawn to
// measured width of a sample text tells by how much.
double DrawnWidthRatio(HDC dc, TFont& font) {
  if (font.DrawnWidthRatio == 0) {
    const std::string sample =
        "The quick brown fox jumps over the lazy dog. 0123456789 ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    SelectedObject selected(dc, font.Handle());
    RECT rect{0, 0, 0, 0};
    DrawTextA(dc, sample.c_str(), -1, &rect, kTextFormat | DT_CALCRECT);
    const SIZE measured{rect.right - rect.left, rect.bottom - rect.top};
    font.DrawnWidthRatio =
        measured.cx > 0 ? static_cast<double>(InkWidth(dc, font.Handle(), sample, measured)) /
                              measured.cx
                        : 1.0;
  }
  return font.DrawnWidthRatio;
}

}  // namespace

TLabel::TLabel(TWinControl& parent, const TBounds& bounds, const std::string& caption)
    : TControl(&parent, bounds, caption) {
  CreateChildWindow("STATIC", SS_OWNERDRAW, 0);
  AutoSize();
}

SIZE TLabel::Measure(HDC dc) const {
  SelectedObject font(dc, Font().Handle());
  RECT rect{0, 0, 0, 0};
  DrawTextA(dc, caption_.c_str(), -1, &rect, kTextFormat | DT_CALCRECT);
  TEXTMETRICA metrics{};
  GetTextMetricsA(dc, &metrics);
  return {caption_.empty() ? 0 : rect.right - rect.left, metrics.tmHeight};
}

void TLabel::AutoSize() {
  // Measured in the label's own device context, the way its text is drawn there.
  HWND window = Handle();
  HDC dc = GetDC(window);
  SIZE size = Measure(dc);
  const double ratio = DrawnWidthRatio(dc, Font());
  if (ratio > 1.0) size.cx = static_cast<LONG>(size.cx * ratio) + 2;
  ReleaseDC(window, dc);
  SetBounds({Left(), Top(), static_cast<int>(size.cx), static_cast<int>(size.cy)});
}

bool TLabel::HandleDrawItem(const DRAWITEMSTRUCT& item) {
  RECT rect{0, 0, Width(), Height()};
  FillRect(item.hDC, &rect, GetSysColorBrush(COLOR_BTNFACE));
  SelectedObject font(item.hDC, Font().Handle());
  SetBkMode(item.hDC, TRANSPARENT);
  SetTextColor(item.hDC, GetSysColor(COLOR_BTNTEXT));
  DrawTextA(item.hDC, caption_.c_str(), -1, &rect, kTextFormat);
  return true;
}

void TLabel::SetFocusControl(TControl& control) {
  if (!Handle() || !control.Handle()) return;
  HWND before = GetWindow(control.Handle(), GW_HWNDPREV);
  if (before == Handle()) return;
  SetWindowPos(Handle(), before ? before : HWND_TOP, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}
