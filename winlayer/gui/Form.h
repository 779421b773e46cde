// A form: a top-level window of the toolkit's class holding its controls as members. Its frame
// (caption, border, place, size, font, colour) is given when it is built; its events are
// OnCreate (after the application stored the form), OnShow (before the window reaches the
// screen), OnResize (after every change of the client size, once the form is built and after
// its aligned controls were fitted) and OnClose (with the close action). Closing the main form
// ends the application; closing any other form hides it.
#pragma once

#include <windows.h>

#include <string>

#include "winlayer/gui/WinControl.h"
#include "winlayer/gui/Font.h"

class TButton;

enum class TFormBorder {
  Sizeable,          // a resizable window with the system menu and its three buttons
  Dialog,            // a dialog frame with the system menu (close button only)
  DialogNoSysMenu,   // a dialog frame without system menu or close button
};

struct TFormFrame {
  std::string Caption;
  TFormBorder Border = TFormBorder::Sizeable;
  TBounds Bounds;            // outer bounds, or the client size when ClientSized
  bool ClientSized = false;  // Bounds.Width/Height are the client area's
  bool Centered = false;     // placed in the middle of the screen
  std::string FontName = "MS Sans Serif";
  int FontHeight = -13;
};

class TForm : public TWinControl {
public:
  ~TForm() override;

  TNotifyEvent OnCreate;
  TNotifyEvent OnShow;
  TNotifyEvent OnResize;
  TCloseEvent OnClose;

  void Show();
  void Hide();
  void Close();
  // Repaints the window and its controls at once, without the event loop.
  void Update();

  int ClientWidth() const;
  int ClientHeight() const;

  void SetIcon(HICON icon);
  void SetDefaultButton(TButton& button) { defaultButton_ = &button; }

  void AfterConstruction() override;
  // The application object makes its first form the main window.
  void MakeMain() { isMain_ = true; }
  bool IsMain() const { return isMain_; }

  // Screen resolution against the resolution a form was laid out at: design pixels to screen
  // pixels, as the class library scales a form that is not kept at fixed pixel sizes.
  static int ScreenDpi();

protected:
  explicit TForm(const TFormFrame& frame);
  LRESULT Dispatch(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
  void ClientSizeChanged();

  TFont font_;
  TButton* defaultButton_ = nullptr;
  HWND lastFocus_ = nullptr;
  bool isMain_ = false;
  bool built_ = false;
  SIZE lastClient_{-1, -1};
};
