// Control: property mirroring, window creation and the window property that leads from a
// window to its control.
#include "winlayer/gui/Control.h"

#include "winlayer/gui/ControlIds.h"
#include "winlayer/gui/WinControl.h"

namespace {
// Each control's window carries its TControl pointer under this name; FromHandle reads it and
// DestroyHandle removes it.
constexpr const char* kControlProperty = "VeltraskControl";
}  // namespace

TControl::TControl(TWinControl* parent, const TBounds& bounds, std::string caption)
    : caption_(std::move(caption)),
      bounds_(bounds),
      parent_(parent),
      font_(parent ? &parent->Font() : nullptr) {
  if (parent_) parent_->AddChild(*this);
}

TControl::~TControl() {
  // The parent stops listing this control before its window is destroyed.
  if (parent_) parent_->RemoveChild(*this);
  DestroyHandle();
}

void TControl::DestroyHandle() {
  if (!window_) return;
  // The property goes first, so FromHandle stops finding an object being torn down; a foreign
  // window is only let go, never destroyed here.
  RemovePropA(window_.get(), kControlProperty);
  if (foreignWindow_)
    window_.release();
  else
    window_.reset();
}

// The system has already destroyed the window, so the handle is released without destroying it a
// second time.
void TControl::HandleDestroyed() { window_.release(); }

void TControl::AttachForeignWindow(HWND window) {
  foreignWindow_ = true;
  AdoptWindow(window);
}

TControl* TControl::FromHandle(HWND window) {
  return window ? static_cast<TControl*>(GetPropA(window, kControlProperty)) : nullptr;
}

void TControl::CreateChildWindow(const char* className, DWORD style, DWORD exStyle) {
  // The stored visibility is applied at creation, so SetVisible(false) before the window exists
  // still keeps it hidden.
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
  // The window is moved before BoundsChanged runs, so containers re-align against the new size.
  BoundsChanged();
}

void TControl::ApplyBounds() {
  if (window_)
    MoveWindow(window_.get(), bounds_.Left, bounds_.Top, bounds_.Width, bounds_.Height, TRUE);
}

void TControl::ExcludeOverlap(const TControl& other) {
  if (!window_) return;
  RECT mine{0, 0, bounds_.Width, bounds_.Height};
  // Other's rectangle in this window's coordinates: with this control at (10,20) and other at
  // (50,30), 40 by 10, it is {40,10,80,20}.
  RECT theirs{other.Left() - bounds_.Left, other.Top() - bounds_.Top,
              other.Left() - bounds_.Left + other.Width(), other.Top() - bounds_.Top + other.Height()};
  HRGN region = CreateRectRgnIndirect(&mine);
  HRGN covered = CreateRectRgnIndirect(&theirs);
  // RGN_DIFF keeps everything except the overlap; covered is deleted because only the combined
  // region is handed over.
  CombineRgn(region, region, covered, RGN_DIFF);
  DeleteObject(covered);
  SetWindowRgn(window_.get(), region, TRUE);  // the window owns the region from here on
}

void TControl::SetVisible(bool visible) {
  visible_ = visible;
  if (window_) ShowWindow(window_.get(), visible ? SW_SHOW : SW_HIDE);
}

void TControl::SetCaption(const std::string& text) {
  // Equal text returns early, so CaptionChanged runs only when the caption really changes.
  if (text == caption_) return;
  caption_ = text;
  if (window_) SetWindowTextA(window_.get(), caption_.c_str());
  CaptionChanged();
}

void TControl::SetAlign(TAlign align) {
  align_ = align;
  // The parent re-aligns at once, so the new alignment takes effect without waiting for a resize.
  if (parent_) parent_->Realign();
}

void TControl::SetFont(TFont& font) {
  font_ = &font;
  if (window_) {
    SendMessageA(window_.get(), WM_SETFONT, reinterpret_cast<WPARAM>(font.Handle()), TRUE);
    // Runs although the text is unchanged, because the new font changes how large the caption is
    // drawn.
    CaptionChanged();
  }
}

