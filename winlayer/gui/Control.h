// The base of every control: its place, size, caption and visibility kept in the object and
// mirrored to its window, so that a property read after a write gives the value written.
// A control is a member of its form and is created with its parent already built; it owns its
// window (destroyed with the control, or before, with its form's: TWinControl). Messages that
// the parent receives on a control's behalf (commands, notifications, owner drawing) reach it
// through Handle...() methods; the control's object is found from its window by a window
// property, never by a global map.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "winlayer/gui/Component.h"
#include "winlayer/gui/Font.h"
#include "winlayer/gui/Handles.h"

class TWinControl;

struct TBounds {
  int Left = 0, Top = 0, Width = 0, Height = 0;
};

// How a control follows its parent's client area when the parent is re-aligned.
enum class TAlign { alNone, alTop, alClient };

class TControl : public TComponent {
public:
  ~TControl() override;

  int Left() const { return bounds_.Left; }
  int Top() const { return bounds_.Top; }
  int Width() const { return bounds_.Width; }
  int Height() const { return bounds_.Height; }
  const TBounds& Bounds() const { return bounds_; }
  void SetLeft(int value) { SetBounds({value, bounds_.Top, bounds_.Width, bounds_.Height}); }
  void SetTop(int value) { SetBounds({bounds_.Left, value, bounds_.Width, bounds_.Height}); }
  void SetWidth(int value) { SetBounds({bounds_.Left, bounds_.Top, value, bounds_.Height}); }
  void SetHeight(int value) { SetBounds({bounds_.Left, bounds_.Top, bounds_.Width, value}); }
  virtual void SetBounds(const TBounds& bounds);

  bool Visible() const { return visible_; }
  virtual void SetVisible(bool visible);

  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& text);

  TAlign Align() const { return align_; }
  void SetAlign(TAlign align);

  TFont& Font() const { return *font_; }
  void SetFont(TFont& font);

  // Leaves the part of this control that other covers (a control above it that overlaps it)
  // to other, for painting and for the mouse.
  void ExcludeOverlap(const TControl& other);

  HWND Handle() const { return window_.get(); }
  TWinControl* Parent() const { return parent_; }

  // Messages that the parent window received for this control.
  virtual void HandleCommand(WORD /*code*/) {}
  virtual LRESULT HandleNotify(NMHDR& /*header*/) { return 0; }
  virtual bool HandleDrawItem(const DRAWITEMSTRUCT& /*item*/) { return false; }

  // The control whose window this is, or null for a window that is not one of ours.
  static TControl* FromHandle(HWND window);

protected:
  // parent null: a top-level window (a form).
  TControl(TWinControl* parent, const TBounds& bounds, std::string caption);

  // Creates the control's window as a child of the parent's window (or top-level when
  // ownerWindow is given for a form) with the control's bounds and caption.
  void CreateChildWindow(const char* className, DWORD style, DWORD exStyle);
  void AdoptWindow(HWND window);  // for windows created by a derived class itself
  // For a control whose window another object owns and destroys (a control class of its own):
  // the window is placed, shown and routed like any other, but not destroyed with this object.
  void AttachForeignWindow(HWND window);

  // The caption as shown changed: labels size themselves, edits fire their change event.
  virtual void CaptionChanged() {}
  // The bounds as stored changed and the window was moved; containers re-align.
  virtual void BoundsChanged() {}
  // Writes the stored bounds to the window.
  virtual void ApplyBounds();

  // Destroys the window now (one that another object owns is only let go); the control then
  // has none.
  void DestroyHandle();
  // The system destroyed the window (with its parent or owner): the control forgets it.
  void HandleDestroyed();

  std::string caption_;
  TBounds bounds_;

private:
  TWinControl* parent_;
  TFont* font_;
  TAlign align_ = TAlign::alNone;
  bool visible_ = true;
  bool foreignWindow_ = false;
  WindowHandle window_;
};
