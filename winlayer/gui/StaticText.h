// Static text: a fixed-size, non-focusable text box (no accelerator processing).
#pragma once

#include "winlayer/gui/Control.h"

class TStaticText : public TControl {
public:
  TStaticText(TWinControl& parent, const TBounds& bounds, const std::string& caption);
};
