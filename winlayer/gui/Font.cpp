// Font: creates the GDI font once; the system maps "MS Sans Serif" to what it has.
#include "winlayer/gui/Font.h"

HFONT TFont::Handle() {
  if (!handle_)
    handle_.reset(CreateFontA(height_, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                              OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                              DEFAULT_PITCH | FF_DONTCARE, name_.c_str()));
  return handle_.get();
}
