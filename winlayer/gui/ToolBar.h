// A tool bar: a strip at the top of its parent, of a fixed height, holding flat speed buttons
// (a picture, a hint shown as a tooltip while the mouse rests on it; a click runs the button's
// command and leaves the keyboard focus where it was) and other controls.
#pragma once

#include <string>

#include "winlayer/gui/WinControl.h"

class TToolBar : public TWinControl {
public:
  TToolBar(TWinControl& parent, int height);
  // The tooltip control that shows the hints of this bar's buttons.
  HWND Tooltips();

private:
  WindowHandle tooltips_;
};

class TSpeedButton : public TControl {
public:
  TSpeedButton(TToolBar& bar, const TBounds& bounds, BitmapHandle picture,
               const std::string& hint);
  // Takes the button's own mouse handling off the window, which outlives this part of the object.
  ~TSpeedButton() override;
  TNotifyEvent OnClick;
  const std::string& Hint() const { return hint_; }
  void Click() { if (OnClick) OnClick(*this); }

  void HandleCommand(WORD code) override { if (code == BN_CLICKED) Click(); }
  bool HandleDrawItem(const DRAWITEMSTRUCT& item) override;

private:
  // Flat: the button shows a raised edge only while the mouse is over it, a sunken one while it
  // is pressed; the mouse press is its own, so the focus never comes to it.
  static LRESULT CALLBACK ButtonProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                     UINT_PTR id, DWORD_PTR self);
  void SetPressed(bool pressed);
  bool PointerInside(LPARAM lParam) const;
  BitmapHandle picture_;
  std::string hint_;
  bool hot_ = false;
  bool tracking_ = false;  // the left button went down on this button and is still held
  bool pressed_ = false;   // drawn pressed: tracking with the pointer over the button
};
