// Form: frame styles, the show/hide/close life of a window, and the size event that follows
// the alignment of the form's controls.
#include "winlayer/gui/Form.h"

#include "winlayer/gui/Application.h"
#include "winlayer/gui/Button.h"

namespace {

DWORD FrameStyle(TFormBorder border) {
  switch (border) {
    case TFormBorder::Sizeable: return WS_OVERLAPPEDWINDOW;
    case TFormBorder::Dialog: return WS_POPUP | WS_CAPTION | WS_SYSMENU;
    case TFormBorder::DialogNoSysMenu: return WS_POPUP | WS_CAPTION;
  }
  return WS_OVERLAPPEDWINDOW;
}

DWORD FrameExStyle(TFormBorder border) {
  return border == TFormBorder::Sizeable ? 0 : WS_EX_DLGMODALFRAME;
}

TBounds OuterBounds(const TFormFrame& frame) {
  TBounds bounds = frame.Bounds;
  if (frame.ClientSized) {
    RECT rect{0, 0, bounds.Width, bounds.Height};
    AdjustWindowRectEx(&rect, FrameStyle(frame.Border), FALSE, FrameExStyle(frame.Border));
    bounds.Width = rect.right - rect.left;
    bounds.Height = rect.bottom - rect.top;
  }
  if (frame.Centered) {
    bounds.Left = (GetSystemMetrics(SM_CXSCREEN) - bounds.Width) / 2;
    bounds.Top = (GetSystemMetrics(SM_CYSCREEN) - bounds.Height) / 2;
  }
  return bounds;
}

}  // namespace

TForm::TForm(const TFormFrame& frame)
    : TWinControl(nullptr, OuterBounds(frame), frame.Caption),
      font_(frame.FontName, frame.FontHeight) {
  SetFont(font_);
  SetVisible(false);
  TForm* owner = Application().MainForm();
  CreateContainerWindow(FrameStyle(frame.Border), FrameExStyle(frame.Border),
                        owner ? owner->Handle() : nullptr);
}

// The form dispatches messages of its own (and runs the events of the class derived from it), so
// its window must not outlive this destructor.
TForm::~TForm() { DetachAndDestroyWindow(); }

int TForm::ScreenDpi() {
  ScreenDc dc;
  return GetDeviceCaps(dc.get(), LOGPIXELSY);
}

void TForm::AfterConstruction() {
  built_ = true;
  lastClient_ = {ClientWidth(), ClientHeight()};
  if (!OnCreate) return;
  // A failing creation event is reported like any other event's failure; the form stays.
  try {
    OnCreate(*this);
  } catch (const std::exception& error) {
    Application().ShowException(error);
  }
}

int TForm::ClientWidth() const {
  RECT rect{};
  GetClientRect(Handle(), &rect);
  return rect.right - rect.left;
}

int TForm::ClientHeight() const {
  RECT rect{};
  GetClientRect(Handle(), &rect);
  return rect.bottom - rect.top;
}

void TForm::SetIcon(HICON icon) {
  SendMessageA(Handle(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
  SendMessageA(Handle(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
}

void TForm::Show() {
  if (!IsWindowVisible(Handle())) {
    if (OnShow) {
      try {
        OnShow(*this);
      } catch (const std::exception& error) {
        Application().ShowException(error);
      }
    }
    SetVisible(true);
  }
  SetWindowPos(Handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
  SetForegroundWindow(Handle());
}

void TForm::Hide() { SetVisible(false); }

void TForm::Close() {
  TCloseAction action = isMain_ ? TCloseAction::caFree : TCloseAction::caHide;
  if (OnClose) OnClose(*this, action);
  switch (action) {
    case TCloseAction::caNone:
      return;
    case TCloseAction::caMinimize:
      ShowWindow(Handle(), SW_MINIMIZE);
      return;
    case TCloseAction::caHide:
    case TCloseAction::caFree:
      Hide();
      if (isMain_) Application().Terminate();
      return;
  }
}

void TForm::Update() {
  RedrawWindow(Handle(), nullptr, nullptr,
               RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_FRAME);
}

void TForm::ClientSizeChanged() {
  const SIZE now{ClientWidth(), ClientHeight()};
  if (!built_ || (now.cx == lastClient_.cx && now.cy == lastClient_.cy)) return;
  lastClient_ = now;
  if (OnResize) OnResize(*this);
}

LRESULT TForm::Dispatch(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SIZE:
      if (wParam == SIZE_MINIMIZED) return 0;
      Realign();
      ClientSizeChanged();
      return 0;
    case WM_WINDOWPOSCHANGED: {
      // Moved or sized by the user or the system: the stored bounds follow the window.
      RECT rect;
      GetWindowRect(Handle(), &rect);
      bounds_ = {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
      break;
    }
    case WM_CLOSE:
      Close();
      return 0;
    case WM_QUERYENDSESSION:
      return QueryEndSession() ? TRUE : FALSE;
    case WM_ENDSESSION:
      EndSession(wParam != FALSE);
      return 0;
    case kShowKeptBoxesMessage:
      ShowKeptBoxes();
      return 0;
    case WM_ACTIVATE:
      // The dialog manager's focus rules for a window that is not a dialog: the control that
      // had the focus gets it back when the form is activated again.
      if (LOWORD(wParam) == WA_INACTIVE) {
        HWND focus = GetFocus();
        if (focus && IsChild(Handle(), focus)) lastFocus_ = focus;
      } else if (!HIWORD(wParam)) {
        HWND target = lastFocus_ && IsWindow(lastFocus_) && IsWindowVisible(lastFocus_)
                          ? lastFocus_
                          : GetNextDlgTabItem(Handle(), nullptr, FALSE);
        if (target) SetFocus(target);
      }
      return 0;
    case WM_NEXTDLGCTL: {
      // Sent by the dialog manager when a label's accelerator is pressed: focus the label, then
      // the next control in the tab order.
      HWND target = lParam ? reinterpret_cast<HWND>(wParam)
                           : GetNextDlgTabItem(Handle(), GetFocus(), wParam != 0);
      if (target) SetFocus(target);
      return 0;
    }
    case DM_GETDEFID:
      if (defaultButton_ && defaultButton_->Handle())
        return MAKELRESULT(GetDlgCtrlID(defaultButton_->Handle()), DC_HASDEFID);
      return 0;
    default:
      break;
  }
  return TWinControl::Dispatch(message, wParam, lParam);
}
