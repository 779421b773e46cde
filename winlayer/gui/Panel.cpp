// Panel: the outer bevel on the edge, the inner one just inside it.
#include "winlayer/gui/Panel.h"

TPanel::TPanel(TWinControl& parent, const TBounds& bounds, TBevelCut outer, TBevelCut inner)
    : TWinControl(&parent, bounds, ""), outer_(outer), inner_(inner) {
  CreateContainerWindow(0, 0);
}

void TPanel::Paint(HDC dc, const RECT& client) {
  RECT rect = client;
  auto edge = [&](TBevelCut cut, UINT lowered, UINT raised) {
    if (cut == TBevelCut::None) return;
    DrawEdge(dc, &rect, cut == TBevelCut::Lowered ? lowered : raised, BF_RECT | BF_ADJUST);
  };
  edge(outer_, BDR_SUNKENOUTER, BDR_RAISEDOUTER);
  edge(inner_, BDR_SUNKENINNER, BDR_RAISEDINNER);
}
