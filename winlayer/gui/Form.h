// A form: a top-level window of the toolkit's class holding its controls as members. Its frame
// (caption, border, place, size, font, colour) is given when it is built; its events are
// OnCreate (after the application stored the form), OnShow (before the window reaches the
// screen), OnResize (after every change of the client size, once the form is built and after
// its aligned controls were fitted) and OnClose (with the close action). Closing the main form
// ends the application; closing any other form hides it.
//
// The end of the session (log-off, shutdown) closes the main form too. Asked whether the
// session may end (WM_QUERYENDSESSION), the main form runs OnClose as a close does, while the
// window stays, since the end may yet be called off. A close that OnClose refuses (caNone, or an
// exception) answers no: the reason (the text of the first box the close asked for) goes to the
// system, which shows it to the operator, and the boxes, which nobody can answer while the
// system waits, are shown once the question is answered; the window stays, as after any refused
// close. A close that went through answers yes. When the session ends (WM_ENDSESSION), a close
// that went through for the question is not run again; one that did not (a forced end) runs now
// with SessionEnding() true and its boxes dropped, so that it saves what it can. Then
// OnEndSession runs and the application ends. A called-off end lets the program go on.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "winlayer/gui/Application.h"
#include "winlayer/gui/Font.h"
#include "winlayer/gui/WinControl.h"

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
  TNotifyEvent OnEndSession;  // the session ends: after the close, before the program ends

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
  // True once the session ends (WM_ENDSESSION), for the close that a forced end runs: nothing
  // comes after it, so nothing should wait for a next close.
  bool SessionEnding() const { return sessionEnding_; }

  // Screen resolution against the resolution a form was laid out at: design pixels to screen
  // pixels, as the class library scales a form that is not kept at fixed pixel sizes.
  static int ScreenDpi();

protected:
  explicit TForm(const TFormFrame& frame);
  LRESULT Dispatch(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
  void ClientSizeChanged();
  // The session's end (FormSessionEnd.cpp).
  static constexpr UINT kShowKeptBoxesMessage = WM_APP + 1;
  bool QueryEndSession();
  void EndSession(bool ending);
  void ShowKeptBoxes();
  void BlockSessionEnd(const std::string& reason);
  void AllowSessionEnd();

  TFont font_;
  TButton* defaultButton_ = nullptr;
  HWND lastFocus_ = nullptr;
  bool isMain_ = false;
  bool built_ = false;
  SIZE lastClient_{-1, -1};
  bool closedForSessionEnd_ = false;  // the close ran for the system's question and went through
  bool sessionEnding_ = false;
  bool blockingSessionEnd_ = false;
  std::vector<TKeptMessageBox> keptBoxes_;  // the refused close's boxes, shown once answered
};
