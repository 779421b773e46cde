// A bevel: a lowered box drawn as a sunken edge; it takes no input and nothing refers to it.
#pragma once

#include "winlayer/gui/WinControl.h"

class TBevel : public TWinControl {
public:
  TBevel(TWinControl& parent, const TBounds& bounds);

protected:
  void Paint(HDC dc, const RECT& client) override;
};
