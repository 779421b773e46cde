// The application object: initialisation, the title, the objects created at start (owned
// until the program ends), the event loop, the message boxes and the default error box.
// The first form created becomes the main window; closing it ends the event loop.
#pragma once

#include <windows.h>

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "winlayer/gui/Component.h"

class TForm;

// A message box that was asked for but not shown (see TApplication::KeepingMessageBoxes).
struct TKeptMessageBox {
  std::string Text;
  std::string Caption;
  UINT Flags = MB_OK;
};

class TApplication {
public:
  TApplication() = default;
  ~TApplication();
  TApplication(const TApplication&) = delete;
  TApplication& operator=(const TApplication&) = delete;

  void Initialize();

  std::string Title;
  // Turns an exception's message into the error box's text (the program sets its own rule);
  // without it, the message is shown as it is.
  std::function<std::string(const std::string&)> ExceptionText;

  // Constructs a T, stores it in ref, then runs its creation step. The application owns it.
  template <class T>
  void CreateForm(T*& ref) {
    auto object = std::make_unique<T>();
    ref = object.get();
    Adopt(std::move(object));
    ref->AfterConstruction();
  }

  TForm* MainForm() const { return mainForm_; }

  // Shows the main window, then dispatches events until Terminate.
  void Run();
  void Terminate();
  bool Terminated() const { return terminated_; }

  // The error box: caption = Title, OK button, stop icon; the program goes on.
  void ShowException(const std::exception& error);
  // A modal box owned by the active window; returns the button pressed (IDOK, IDYES, ...).
  int MessageBox(const std::string& text, const std::string& caption, UINT flags);
  // Runs work with every message box that it asks for kept instead of shown, answered as its
  // cautious button would be (OK, No or Cancel): for work that nobody can answer a box for
  // while it runs (the answer to the system's question whether the session may end). Returns
  // the kept boxes in order.
  std::vector<TKeptMessageBox> KeepingMessageBoxes(const std::function<void()>& work);

private:
  void Adopt(std::unique_ptr<TComponent> object);

  std::vector<std::unique_ptr<TComponent>> objects_;
  TForm* mainForm_ = nullptr;
  bool terminated_ = false;
  std::vector<TKeptMessageBox>* keptBoxes_ = nullptr;  // while KeepingMessageBoxes runs
};

// The program's one application object.
TApplication& Application();
