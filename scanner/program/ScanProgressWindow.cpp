#include "scanner/program/ScanProgressWindow.h"

namespace {

constexpr char kClassName[] = "TSplashForm";
constexpr int kLeft = 409;
constexpr int kTop = 464;
constexpr int kClientWidth = 212;
constexpr int kClientHeight = 63;
// A dialog frame without system menu: no close, minimise or maximise button.
constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_CLIPCHILDREN;
constexpr DWORD kExStyle = WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE;

void RegisterWindowClass(HINSTANCE instance, WNDPROC procedure) {
  WNDCLASSEXA windowClass = {};
  if (GetClassInfoExA(instance, kClassName, &windowClass)) return;
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = procedure;
  windowClass.hInstance = instance;
  windowClass.hIcon = LoadIconA(instance, "MAINICON");
  // The horizontal-split cursor, a resource of the program (the system has none such).
  windowClass.hCursor = LoadCursorA(instance, "HSPLIT");
  windowClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
  windowClass.lpszClassName = kClassName;
  RegisterClassExA(&windowClass);
}

}  // namespace

ScanProgressWindow::ScanProgressWindow(HINSTANCE instance, HWND owner) {
  RegisterWindowClass(instance, WindowProc);
  // Character height 10 pixels: a negative height leaves out the internal leading.
  font_.Reset(CreateFontA(-10, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                          OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                          DEFAULT_PITCH | FF_DONTCARE, "MS Sans Serif"));
  RECT frame = {0, 0, kClientWidth, kClientHeight};
  AdjustWindowRectEx(&frame, kStyle, FALSE, kExStyle);
  window_ = CreateWindowExA(kExStyle, kClassName, "Software scan in progress", kStyle,
                            kLeft, kTop, frame.right - frame.left, frame.bottom - frame.top,
                            owner, nullptr, instance, this);
  label1_ = CreateLabel(13, 13, "Please Wait.....");
  statusInfoLbl_ = CreateLabel(13, 33, "Scanning Registry.");
}

ScanProgressWindow::~ScanProgressWindow() {
  if (window_) DestroyWindow(window_);  // destroys the labels with it
}

HWND ScanProgressWindow::CreateLabel(int left, int top, const std::string& text) {
  HWND label = CreateWindowExA(0, "Static", text.c_str(), WS_CHILD | WS_VISIBLE | SS_LEFTNOWORDWRAP |
                               SS_NOPREFIX, left, top, 0, 0, window_, nullptr,
                               reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(window_, GWLP_HINSTANCE)),
                               nullptr);
  SendMessageA(label, WM_SETFONT, reinterpret_cast<WPARAM>(font_.Get()), FALSE);
  SizeToText(label);
  return label;
}

// A label takes the size of its text; the window does not grow, so a long text is cut off at
// the window's edge.
void ScanProgressWindow::SizeToText(HWND label) {
  char text[1024] = {};
  const int length = GetWindowTextA(label, text, sizeof text);
  HDC dc = GetDC(label);
  HGDIOBJ old = SelectObject(dc, font_.Get());
  RECT bounds = {0, 0, 0, 0};
  DrawTextA(dc, length > 0 ? text : " ", length > 0 ? length : 1, &bounds,
            DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
  SelectObject(dc, old);
  ReleaseDC(label, dc);
  SetWindowPos(label, nullptr, 0, 0, length > 0 ? bounds.right : 0, bounds.bottom,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void ScanProgressWindow::Show() {
  ShowWindow(window_, SW_SHOW);
  SetWindowPos(window_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
  SetForegroundWindow(window_);
  Repaint();
}

void ScanProgressWindow::Hide() { ShowWindow(window_, SW_HIDE); }

void ScanProgressWindow::SetStatus(const std::string& text) {
  SetWindowTextA(statusInfoLbl_, text.c_str());
  SizeToText(statusInfoLbl_);
  Repaint();
}

// Paints the window and its labels now, in this thread: RDW_UPDATENOW sends the paint
// messages directly instead of leaving them to a message loop (there is none).
// https://learn.microsoft.com/windows/win32/api/winuser/nf-winuser-redrawwindow
void ScanProgressWindow::Repaint() {
  RedrawWindow(window_, nullptr, nullptr,
               RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
  GdiFlush();
}

LRESULT CALLBACK ScanProgressWindow::WindowProc(HWND window, UINT message, WPARAM wParam,
                                                LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTA*>(lParam);
    auto* self = static_cast<ScanProgressWindow*>(create->lpCreateParams);
    self->window_ = window;
    SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  }
  auto* self = reinterpret_cast<ScanProgressWindow*>(GetWindowLongPtrA(window, GWLP_USERDATA));
  if (self == nullptr) return DefWindowProcA(window, message, wParam, lParam);
  if (message == WM_NCDESTROY) {
    // The window's last message: the object forgets it, and it takes the default road.
    SetWindowLongPtrA(window, GWLP_USERDATA, 0);
    self->window_ = nullptr;
    return DefWindowProcA(window, message, wParam, lParam);
  }
  return self->Dispatch(message, wParam, lParam);
}

LRESULT ScanProgressWindow::Dispatch(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CTLCOLORSTATIC: {
      // Labels in the window-text colour on the button face.
      HDC dc = reinterpret_cast<HDC>(wParam);
      SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
      SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
      return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
    }
    case WM_CLOSE:
      return 0;  // the window cannot be closed by the user
    default:
      return DefWindowProcA(window_, message, wParam, lParam);
  }
}
