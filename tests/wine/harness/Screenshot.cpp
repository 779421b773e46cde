/*
 * Saves the screen, or an area of it, as a PNG file. SaveScreenshot copies the area from the
 * screen DC into a 32-bit top-down DIB section in a memory DC, reorders each pixel's bytes to RGB
 * and passes them to EncodePng and WriteFile; ScreenDc and MemoryDc release their DCs on every
 * return.
 */
#include "tests/wine/harness/Screenshot.h"

#include <vector>

#include "tests/wine/harness/Files.h"
#include "tests/wine/harness/PngWriter.h"
#include "winlayer/system/Handles.h"

namespace wt {

namespace {

// The screen DC, released when done.
class ScreenDc {
public:
  ScreenDc() : dc_(GetDC(nullptr)) {}
  ~ScreenDc() { if (dc_) ReleaseDC(nullptr, dc_); }
  ScreenDc(const ScreenDc&) = delete;
  ScreenDc& operator=(const ScreenDc&) = delete;
  HDC Get() const { return dc_; }

private:
  HDC dc_;
};

// A memory DC, deleted when done.
class MemoryDc {
public:
  explicit MemoryDc(HDC like) : dc_(CreateCompatibleDC(like)) {}
  ~MemoryDc() { if (dc_) DeleteDC(dc_); }
  MemoryDc(const MemoryDc&) = delete;
  MemoryDc& operator=(const MemoryDc&) = delete;
  HDC Get() const { return dc_; }

private:
  HDC dc_;
};

}  // namespace

bool SaveScreenshot(const std::string& pngPath) {
  const RECT screen = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  return SaveScreenshot(pngPath, screen);
}

bool SaveScreenshot(const std::string& pngPath, const RECT& area) {
  const int width = area.right - area.left;
  const int height = area.bottom - area.top;
  // An empty or inverted area gives false before any DC is taken.
  if (width <= 0 || height <= 0) return false;
  ScreenDc screen;
  MemoryDc memory(screen.Get());
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // top-down rows
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  GdiObject bitmap(CreateDIBSection(screen.Get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  // Checked after all three are made, so any failure returns false with the DCs still released by
  // their destructors.
  if (!bitmap || !screen.Get() || !memory.Get()) return false;
  HGDIOBJ old = SelectObject(memory.Get(), bitmap.Get());
  const bool copied = BitBlt(memory.Get(), 0, 0, width, height, screen.Get(), area.left,
                             area.top, SRCCOPY | CAPTUREBLT) != 0;
  // The bits are read through the pointer, not through GDI, so pending drawing must be finished
  // first.
  GdiFlush();
  SelectObject(memory.Get(), old);
  if (!copied) return false;

  const auto* bgra = static_cast<const uint8_t*>(bits);
  std::vector<uint8_t> rgb(static_cast<size_t>(width) * height * 3);
  for (size_t i = 0, n = static_cast<size_t>(width) * height; i < n; ++i) {
    // A 32-bit BI_RGB pixel lies in memory as blue, green, red and an unused byte; the loop
    // reverses the first three and drops the fourth.
    rgb[3 * i] = bgra[4 * i + 2];
    rgb[3 * i + 1] = bgra[4 * i + 1];
    rgb[3 * i + 2] = bgra[4 * i];
  }
  return WriteFile(pngPath, EncodePng(width, height, rgb));
}

}  // namespace wt
