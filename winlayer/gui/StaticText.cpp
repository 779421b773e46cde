// StaticText: a static control without prefix handling.
#include "winlayer/gui/StaticText.h"

TStaticText::TStaticText(TWinControl& parent, const TBounds& bounds, const std::string& caption)
    : TControl(&parent, bounds, caption) {
  CreateChildWindow("STATIC", SS_LEFT | SS_NOPREFIX, 0);
}
