// Control and container basics: property mirroring, window creation, alignment and the
// toolkit's own window procedure, which hands every exception to the application object.
#include "winlayer/gui/Control.h"

#include <algorithm>

#include "winlayer/gui/Application.h"

namespace {

constexpr const char* kControlProperty = "VeltraskControl";
constexpr const char* kContainerClass = "VeltraskWindow";

int NextControlId() {
  static int next = 1000;
  return next++;
}

}  // namespace

TControl::TControl(TWinControl* parent, const TBounds& bounds, std::string caption)
    : caption_(std::move(caption)),
      bounds_(bounds),
      parent_(parent),
      font_(parent ? &parent->Font() : nullptr) {
  if (parent_) parent_->AddChild(*this);
}

TControl::~TControl() {
  if (parent_) parent_->RemoveChild(*this);
  if (window_) RemovePropA(window_.get(), kControlProperty);
  if (foreignWindow_) window_.release();
}

void TControl::AttachForeignWindow(HWND window) {
  foreignWindow_ = true;
  AdoptWindow(window);
}

TControl* TControl::FromHandle(HWND window) {
  return window ? static_cast<TControl*>(GetPropA(window, kControlProperty)) : nullptr;
}

void TControl::CreateChildWindow(const char* className, DWORD style, DWORD exStyle) {
  if (visible_) style |= WS_VISIBLE;
  HWND window = CreateWindowExA(exStyle, className, caption_.c_str(),
                                style | WS_CHILD | WS_CLIPSIBLINGS, bounds_.Left, bounds_.Top,
                                bounds_.Width, bounds_.Height, parent_->Handle(),
                                reinterpret_cast<HMENU>(static_cast<INT_PTR>(NextControlId())),
                                GetModuleHandleA(nullptr), nullptr);
  AdoptWindow(window);
}

void TControl::AdoptWindow(HWND window) {
  window_.reset(window);
  if (!window) return;
  SetPropA(window, kControlProperty, this);
  if (font_) SendMessageA(window, WM_SETFONT, reinterpret_cast<WPARAM>(font_->Handle()), FALSE);
}

void TControl::SetBounds(const TBounds& bounds) {
  bounds_ = bounds;
  ApplyBounds();
  BoundsChanged();
}

void TControl::ApplyBounds() {
  if (window_)
    MoveWindow(window_.get(), bounds_.Left, bounds_.Top, bounds_.Width, bounds_.Height, TRUE);
}

void TControl::ExcludeOverlap(const TControl& other) {
  if (!window_) return;
  RECT mine{0, 0, bounds_.Width, bounds_.Height};
  RECT theirs{other.Left() - bounds_.Left, other.Top() - bounds_.Top,
              other.Left() - bounds_.Left + other.Width(), other.Top() - bounds_.Top + other.Height()};
  HRGN region = CreateRectRgnIndirect(&mine);
  HRGN covered = CreateRectRgnIndirect(&theirs);
  CombineRgn(region, region, covered, RGN_DIFF);
  DeleteObject(covered);
  SetWindowRgn(window_.get(), region, TRUE);  // the window owns the region from here on
}

void TControl::SetVisible(bool visible) {
  visible_ = visible;
  if (window_) ShowWindow(window_.get(), visible ? SW_SHOW : SW_HIDE);
}

void TControl::SetCaption(const std::string& text) {
  if (text == caption_) return;
  caption_ = text;
  if (window_) SetWindowTextA(window_.get(), caption_.c_str());
  CaptionChanged();
}

void TControl::SetAlign(TAlign align) {
  align_ = align;
  if (parent_) parent_->Realign();
}

void TControl::SetFont(TFont& font) {
  font_ = &font;
  if (window_) {
    SendMessageA(window_.get(), WM_SETFONT, reinterpret_cast<WPARAM>(font.Handle()), TRUE);
    CaptionChanged();
  }
}

TWinControl::~TWinControl() = default;

void TWinControl::AddChild(TControl& child) { children_.push_back(&child); }

void TWinControl::RemoveChild(TControl& child) {
  children_.erase(std::remove(children_.begin(), children_.end(), &child), children_.end());
}

RECT TWinControl::AlignRect() const {
  RECT rect{0, 0, Width(), Height()};
  if (Handle()) GetClientRect(Handle(), &rect);
  return rect;
}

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
  static const bool registered = [] {
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = &TWinControl::WindowProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = kContainerClass;
    return RegisterClassExA(&wc) != 0;
  }();
  (void)registered;
}

void TWinControl::CreateContainerWindow(DWORD style, DWORD exStyle, HWND ownerWindow) {
  RegisterWindowClass();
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
  if (message == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTA*>(lParam);
    SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* self = reinterpret_cast<TWinControl*>(GetWindowLongPtrA(window, GWLP_USERDATA));
  // Messages during creation (the object adopts its window when CreateWindowExA returns) and
  // after the object let go of its window take the default road.
  if (!self || self->Handle() != window) return DefWindowProcA(window, message, wParam, lParam);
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
