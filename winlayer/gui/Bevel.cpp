// Bevel: painted by the toolkit's own window class.
#include "winlayer/gui/Bevel.h"

TBevel::TBevel(TWinControl& parent, const TBounds& bounds) : TWinControl(&parent, bounds, "") {
  CreateContainerWindow(WS_DISABLED, 0);
}

void TBevel::Paint(HDC dc, const RECT& client) {
  RECT rect = client;
  DrawEdge(dc, &rect, BDR_SUNKENOUTER, BF_RECT);
}
