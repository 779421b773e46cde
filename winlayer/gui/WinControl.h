// A control that holds other controls (forms, pages, panels, tool bars, bevels, images): a
// window of the toolkit's own class whose window procedure dispatches to the object and hands
// every exception to the application object. It keeps its children in creation order (their
// tab order) and lays out those aligned to it.
#pragma once

#include <windows.h>

#include <vector>

#include "winlayer/gui/Control.h"

class TWinControl : public TControl {
public:
  ~TWinControl() override;

  // Destroys the window, and with it the windows inside it and those it owns, while this object
  // and the controls that it holds are whole: their windows' last messages (WM_SHOWWINDOW,
  // WM_DESTROY, WM_NCDESTROY) still reach whole objects.
  void BeforeDestruction() override;

  void AddChild(TControl& child);
  void RemoveChild(TControl& child);

  // Fits the aligned children into the client area: alTop ones from the top in creation order,
  // then alClient ones into what is left.
  virtual void Realign();
  // The client area that the aligned children share.
  virtual RECT AlignRect() const;

protected:
  using TControl::TControl;

  // Creates a window of the toolkit's own class (button-face background, WS_CLIPCHILDREN,
  // WS_EX_CONTROLPARENT) whose window procedure dispatches to this object.
  void CreateContainerWindow(DWORD style, DWORD exStyle, HWND ownerWindow = nullptr);

  // The window procedure's body; exceptions never leave it (see WindowProc).
  virtual LRESULT Dispatch(UINT message, WPARAM wParam, LPARAM lParam);
  virtual void Paint(HDC /*dc*/, const RECT& /*client*/) {}
  LRESULT DefaultProc(UINT message, WPARAM wParam, LPARAM lParam);

  void BoundsChanged() override { Realign(); }

  // Cuts the window's link to this object, then destroys the window, so that no message of its
  // end reaches Dispatch. Every class that dispatches calls it in its own destructor: by the
  // time a base class's destructor runs, the derived parts of the object are gone and Dispatch
  // would run on what is left of it.
  void DetachAndDestroyWindow();

private:
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  static void RegisterWindowClass();

  std::vector<TControl*> children_;
};
