// ToolBar: the speed buttons are owner-drawn buttons without a frame of their own; the button
// under the mouse shows a raised edge, a pressed one a sunken edge. Their window text is the hint, so that the tooltip and anyone
// looking for the button find it by it.
#include "winlayer/gui/ToolBar.h"

#include <commctrl.h>

TToolBar::TToolBar(TWinControl& parent, int height)
    : TWinControl(&parent, {0, 0, parent.Width(), height}, "") {
  CreateContainerWindow(0, 0);
  SetAlign(TAlign::alTop);
}

HWND TToolBar::Tooltips() {
  if (!tooltips_)
    tooltips_.reset(CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr,
                                    WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT,
                                    CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, Handle(),
                                    nullptr, GetModuleHandleA(nullptr), nullptr));
  return tooltips_.get();
}

TSpeedButton::TSpeedButton(TToolBar& bar, const TBounds& bounds, BitmapHandle picture,
                           const std::string& hint)
    : TControl(&bar, bounds, hint), picture_(std::move(picture)), hint_(hint) {
  CreateChildWindow("BUTTON", BS_OWNERDRAW, 0);
  TTTOOLINFOA tool{};
  tool.cbSize = TTTOOLINFOA_V1_SIZE;
  tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  tool.hwnd = bar.Handle();
  tool.uId = reinterpret_cast<UINT_PTR>(Handle());
  tool.lpszText = hint_.data();
  SendMessageA(bar.Tooltips(), TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
  SetWindowSubclass(Handle(), &TSpeedButton::HotTrack, 1, reinterpret_cast<DWORD_PTR>(this));
}

LRESULT CALLBACK TSpeedButton::HotTrack(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                        UINT_PTR /*id*/, DWORD_PTR self) {
  auto* button = reinterpret_cast<TSpeedButton*>(self);
  switch (message) {
    case WM_MOUSEMOVE:
      if (!button->hot_) {
        button->hot_ = true;
        TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, window, 0};
        TrackMouseEvent(&track);
        InvalidateRect(window, nullptr, FALSE);
      }
      break;
    case WM_MOUSELEAVE:
      button->hot_ = false;
      InvalidateRect(window, nullptr, FALSE);
      break;
    case WM_NCDESTROY:
      RemoveWindowSubclass(window, &TSpeedButton::HotTrack, 1);
      break;
    default:
      break;
  }
  return DefSubclassProc(window, message, wParam, lParam);
}

bool TSpeedButton::HandleDrawItem(const DRAWITEMSTRUCT& item) {
  RECT rect = item.rcItem;
  FillRect(item.hDC, &rect, GetSysColorBrush(COLOR_BTNFACE));
  const bool pressed = (item.itemState & ODS_SELECTED) != 0;
  if (pressed)
    DrawEdge(item.hDC, &rect, BDR_SUNKENOUTER, BF_RECT);
  else if (hot_)
    DrawEdge(item.hDC, &rect, BDR_RAISEDINNER, BF_RECT);
  if (picture_) {
    BITMAP info{};
    GetObjectA(picture_.get(), sizeof info, &info);
    MemoryDcHandle source(CreateCompatibleDC(item.hDC));
    SelectedObject picture(source.get(), picture_.get());
    const int x = (rect.right - rect.left - info.bmWidth) / 2 + (pressed ? 1 : 0);
    const int y = (rect.bottom - rect.top - info.bmHeight) / 2 + (pressed ? 1 : 0);
    // The picture's bottom-left pixel is its transparent colour.
    TransparentBlt(item.hDC, x, y, info.bmWidth, info.bmHeight, source.get(), 0, 0,
                   info.bmWidth, info.bmHeight, GetPixel(source.get(), 0, info.bmHeight - 1));
  }
  return true;
}
