// A panel: a container with an outer and an inner bevel.
#pragma once

#include "winlayer/gui/WinControl.h"

enum class TBevelCut { None, Lowered, Raised };

class TPanel : public TWinControl {
public:
  TPanel(TWinControl& parent, const TBounds& bounds, TBevelCut outer, TBevelCut inner);

protected:
  void Paint(HDC dc, const RECT& client) override;

private:
  TBevelCut outer_, inner_;
};
