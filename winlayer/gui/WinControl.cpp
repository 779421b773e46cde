// WinControl: alignment of the children and the toolkit's own window class and procedure.
#include "winlayer/gui/WinControl.h"

#include <algorithm>

#include "winlayer/gui/Application.h"
#include "winlayer/gui/ControlIds.h"

namespace {
// The one window class that all container windows of the toolkit are created from; it is
// registered under this name.
constexpr const char* kContainerClass = "VeltraskWindow";
}  // namespace

TWinControl::~TWinControl() { DetachAndDestroyWindow(); }

// Destroying the window while the object is still whole lets WindowProc run HandleDestroyed on a
// complete object.
void TWinControl::BeforeDestruction() {
  if (Handle()) DestroyWindow(Handle());  // WM_NCDESTROY lets the object forget it
}

// Clearing the window's object pointer first means any message that comes during destruction falls
// through WindowProc to DefWindowProcA.
void TWinControl::DetachAndDestroyWindow() {
  if (Handle() && IsWindow(Handle())) SetWindowLongPtrA(Handle(), GWLP_USERDATA, 0);
  DestroyHandle();
}

// Children are not owned, only listed; their order here is the order in which Realign stacks the
// top-aligned ones.
void TWinControl::AddChild(TControl& child) { children_.push_back(&child); }

void TWinControl::RemoveChild(TControl& child) {
  // Every occurrence of child is removed; a control that is not listed leaves the list as it was.
  children_.erase(std::remove(children_.begin(), children_.end(), &child), children_.end());
}

// Before the window exists, the control's own size stands in for its client area.
RECT TWinControl::AlignRect() const {
  RECT rect{0, 0, Width(), Height()};
  if (Handle()) GetClientRect(Handle(), &rect);
  return rect;
}

// Top-aligned children are stacked from the top, each at full width and its own height.
// Client-aligned ones all get the space left, clamped at zero. For example, a 300x200 client area
// with top bars 30 and 20 high gives a client child (0, 50, 300, 150).
void TWinControl::Realign() {
  RECT rest = AlignRect();
  for (TControl* child : children_) {
    if (child->Align() != TAlign::alTop) continue;
    child->SetBounds({rest.left, rest.top, rest.right - rest.left, child->Height()});
    rest.top += child->Height();
  }
  for (TControl* child : children_) {
    if (child->Align() != TAlign::alClient) continue;
    child->SetBounds({rest.left, rest.top, std::max(0L, rest.right - rest.left),
                      std::max(0L, rest.bottom - rest.top)});
  }
}

void TWinControl::RegisterWindowClass() {
  // Initialising a function-local static runs the lambda only once, so the class is registered a
  // single time per process.
  static const bool registered = [] {
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = &TWinControl::WindowProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    // The usual Win32 convention for a system-colour background brush is the colour index plus
    // one.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = kContainerClass;
    return RegisterClassExA(&wc) != 0;
  }();
  (void)registered;
}

void TWinControl::CreateContainerWindow(DWORD style, DWORD exStyle, HWND ownerWindow) {
  RegisterWindowClass();
  // A window without a parent control becomes a top-level window owned by ownerWindow and gets no
  // control id; only child windows take an id from NextControlId.
  HWND parentWindow = Parent() ? Parent()->Handle() : ownerWindow;
  if (Parent()) style |= WS_CHILD | WS_CLIPSIBLINGS | (Visible() ? WS_VISIBLE : 0);
  HWND window = CreateWindowExA(
      exStyle | WS_EX_CONTROLPARENT, kContainerClass, caption_.c_str(), style | WS_CLIPCHILDREN,
      bounds_.Left, bounds_.Top, bounds_.Width, bounds_.Height, parentWindow,
      Parent() ? reinterpret_cast<HMENU>(static_cast<INT_PTR>(NextControlId())) : nullptr,
      GetModuleHandleA(nullptr), this);
  AdoptWindow(window);
}

LRESULT CALLBACK TWinControl::WindowProc(HWND window, UINT message, WPARAM wParam,
                                         LPARAM lParam) {
  // WM_NCCREATE is the first message whose CREATESTRUCT carries the object pointer passed to
  // CreateWindowExA.
  if (message == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTA*>(lParam);
    SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* self = reinterpret_cast<TWinControl*>(GetWindowLongPtrA(window, GWLP_USERDATA));
  // Messages during creation (the object adopts its window when CreateWindowExA returns) and
  // after the object let go of its window take the default road.
  if (!self || self->Handle() != window) return DefWindowProcA(window, message, wParam, lParam);
  if (message == WM_NCDESTROY) {
    // The window's last message: nothing leads from it to the object any more.
    SetWindowLongPtrA(window, GWLP_USERDATA, 0);
    self->HandleDestroyed();
    return DefWindowProcA(window, message, wParam, lParam);
  }
  // An exception must not unwind through the system's message dispatch. Instead it is shown in the
  // error box, and the message returns 0.
  try {
    return self->Dispatch(message, wParam, lParam);
  } catch (const std::exception& error) {
    Application().ShowException(error);
  } catch (...) {
    Application().ShowException(std::runtime_error("Unknown error"));
  }
  return 0;
}

LRESULT TWinControl::DefaultProc(UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcA(Handle(), message, wParam, lParam);
}

// Notifications that a child control sends to its parent are passed back to the child object found
// by its handle. Children not made by the toolkit get default handling.
LRESULT TWinControl::Dispatch(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      if (TControl* child = FromHandle(reinterpret_cast<HWND>(lParam))) {
        child->HandleCommand(HIWORD(wParam));
        return 0;
      }
      break;
    case WM_NOTIFY: {
      auto* header = reinterpret_cast<NMHDR*>(lParam);
      if (TControl* child = FromHandle(header->hwndFrom)) return child->HandleNotify(*header);
      break;
    }
    case WM_DRAWITEM: {
      auto* item = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
      if (TControl* child = FromHandle(item->hwndItem))
        if (child->HandleDrawItem(*item)) return TRUE;
      break;
    }
    // The whole client rectangle is passed to Paint, not just the invalid part; BeginPaint's
    // clipping limits what actually changes.
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(Handle(), &ps);
      RECT client;
      GetClientRect(Handle(), &client);
      Paint(dc, client);
      EndPaint(Handle(), &ps);
      return 0;
    }
    default:
      break;
  }
  return DefaultProc(message, wParam, lParam);
}
