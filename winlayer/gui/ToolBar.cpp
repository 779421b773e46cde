// ToolBar: the speed buttons are owner-drawn buttons without a frame of their own; the button
// under the mouse shows a raised edge, a pressed one a sunken edge. Their window text is the
// hint, so that the tooltip and anyone looking for the button find it by it. They never take
// the keyboard focus: a click leaves it where it was, and no key reaches them.
#include "winlayer/gui/ToolBar.h"

#include <commctrl.h>
#include <windowsx.h>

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
  // Installed before the tooltip's own subclass, which therefore still sees the mouse first.
  SetWindowSubclass(Handle(), &TSpeedButton::ButtonProc, 1, reinterpret_cast<DWORD_PTR>(this));
  TTTOOLINFOA tool{};
  tool.cbSize = TTTOOLINFOA_V1_SIZE;
  tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  tool.hwnd = bar.Handle();
  tool.uId = reinterpret_cast<UINT_PTR>(Handle());
  tool.lpszText = hint_.data();
  SendMessageA(bar.Tooltips(), TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
}

TSpeedButton::~TSpeedButton() {
  if (Handle() && IsWindow(Handle())) RemoveWindowSubclass(Handle(), &TSpeedButton::ButtonProc, 1);
}

void TSpeedButton::SetPressed(bool pressed) {
  if (pressed == pressed_) return;
  pressed_ = pressed;
  InvalidateRect(Handle(), nullptr, FALSE);
}

bool TSpeedButton::PointerInside(LPARAM lParam) const {
  RECT client;
  GetClientRect(Handle(), &client);
  const POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  return PtInRect(&client, at) != FALSE;
}

// The button's own mouse handling would give it the focus (and the keys that press it), so the
// press is tracked here: capture on the press, the click on a release over the button, told to
// the tool bar as a button's click (BN_CLICKED), so a failing command reaches the error box.
LRESULT CALLBACK TSpeedButton::ButtonProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                          UINT_PTR /*id*/, DWORD_PTR self) {
  auto* button = reinterpret_cast<TSpeedButton*>(self);
  switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      button->tracking_ = true;
      SetCapture(window);
      button->SetPressed(true);
      return 0;
    case WM_MOUSEMOVE:
      if (button->tracking_) button->SetPressed(button->PointerInside(lParam));
      if (!button->hot_) {
        button->hot_ = true;
        TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, window, 0};
        TrackMouseEvent(&track);
        InvalidateRect(window, nullptr, FALSE);
      }
      return 0;
    case WM_MOUSELEAVE:
      button->hot_ = false;
      InvalidateRect(window, nullptr, FALSE);
      return 0;
    case WM_LBUTTONUP: {
      if (!button->tracking_) return 0;
      const bool inside = button->PointerInside(lParam);
      button->tracking_ = false;
      button->SetPressed(false);
      ReleaseCapture();
      if (inside)
        SendMessageA(GetParent(window), WM_COMMAND,
                     MAKEWPARAM(GetDlgCtrlID(window), BN_CLICKED), reinterpret_cast<LPARAM>(window));
      return 0;
    }
    case WM_CAPTURECHANGED:
      if (button->tracking_) {
        button->tracking_ = false;
        button->SetPressed(false);
      }
      return 0;
    case WM_SETFOCUS: {
      // Should anything hand the button the focus (the dialog manager's arrows between
      // controls, an activation), it goes straight back.
      HWND previous = reinterpret_cast<HWND>(wParam);
      if (!previous || !IsWindow(previous) || previous == window)
        previous = GetNextDlgTabItem(GetAncestor(window, GA_ROOT), window, FALSE);
      if (previous && previous != window) SetFocus(previous);
      return 0;
    }
    case WM_NCDESTROY:
      RemoveWindowSubclass(window, &TSpeedButton::ButtonProc, 1);
      break;
    default:
      break;
  }
  return DefSubclassProc(window, message, wParam, lParam);
}

bool TSpeedButton::HandleDrawItem(const DRAWITEMSTRUCT& item) {
  RECT rect = item.rcItem;
  FillRect(item.hDC, &rect, GetSysColorBrush(COLOR_BTNFACE));
  const bool pressed = pressed_;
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
