// A font as the forms describe it: a face name and a character height in pixels (the negative
// font height of the form description). The font object owns its GDI font, made on first use.
#pragma once

#include <windows.h>

#include <string>

#include "winlayer/gui/Handles.h"

class TFont {
public:
  TFont(std::string name, int height) : name_(std::move(name)), height_(height) {}
  const std::string& Name() const { return name_; }
  int Height() const { return height_; }
  HFONT Handle();

  // How much wider than its metrics the system draws this font's text (1 when it keeps to
  // them): found once by the first label that measures itself in it.
  double DrawnWidthRatio = 0;

private:
  std::string name_;
  int height_;  // negative: character height; as CreateFontA takes it
  FontHandle handle_;
};
