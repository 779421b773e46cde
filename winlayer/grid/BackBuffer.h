// An off-screen bitmap the grid paints into before copying it to the window in one step. Owns
// its memory DC and bitmap, both released in the destructor (the DC's original bitmap is put
// back first). A failed creation leaves Dc() drawing straight to the target DC.
#pragma once

#include <windows.h>

class BackBuffer {
public:
  BackBuffer(HDC target, int width, int height)
      : target_(target), width_(width), height_(height) {
    memory_ = CreateCompatibleDC(target);
    bitmap_ = memory_ ? CreateCompatibleBitmap(target, width > 0 ? width : 1, height > 0 ? height : 1)
                      : nullptr;
    if (bitmap_) old_ = SelectObject(memory_, bitmap_);
  }
  ~BackBuffer() {
    if (old_) SelectObject(memory_, old_);
    if (bitmap_) DeleteObject(bitmap_);
    if (memory_) DeleteDC(memory_);
  }
  BackBuffer(const BackBuffer&) = delete;
  BackBuffer& operator=(const BackBuffer&) = delete;

  HDC Dc() const { return bitmap_ ? memory_ : target_; }
  void CopyTo(HDC target) const {
    if (bitmap_) BitBlt(target, 0, 0, width_, height_, memory_, 0, 0, SRCCOPY);
  }

private:
  HDC target_;
  int width_, height_;
  HDC memory_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ old_ = nullptr;
};
