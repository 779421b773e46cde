// Application: the event loop runs the dialog manager on the active window, so that Tab,
// accelerators and the default button work in every form.
#include "winlayer/gui/Application.h"

#include <commctrl.h>

#include <utility>

#include "winlayer/gui/Form.h"

TApplication& Application() {
  static TApplication application;
  return application;
}

TApplication::~TApplication() {
  // The objects go in the order of their creation: the main window first, since what it holds
  // (the grid's link to the data module's table) must not outlive what it refers to. Each
  // lets go of its windows first, while it is whole (see TWinControl::BeforeDestruction).
  for (auto& object : objects_) {
    object->BeforeDestruction();
    object.reset();
  }
}

void TApplication::Initialize() {
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_TAB_CLASSES | ICC_BAR_CLASSES |
                                                     ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
  InitCommonControlsEx(&controls);
}

void TApplication::Adopt(std::unique_ptr<TComponent> object) {
  if (!mainForm_)
    if (auto* form = dynamic_cast<TForm*>(object.get())) {
      mainForm_ = form;
      form->MakeMain();
    }
  objects_.push_back(std::move(object));
}

void TApplication::Run() {
  if (!mainForm_) return;
  mainForm_->Show();
  MSG msg;
  while (!terminated_ && GetMessageA(&msg, nullptr, 0, 0) > 0) {
    HWND active = GetActiveWindow();
    if (active && IsDialogMessageA(active, &msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

void TApplication::Terminate() {
  if (terminated_) return;
  terminated_ = true;
  PostQuitMessage(0);
}

void TApplication::ShowException(const std::exception& error) {
  const std::string text = ExceptionText ? ExceptionText(error.what()) : error.what();
  MessageBox(text, Title, MB_OK | MB_ICONSTOP);
}

int TApplication::MessageBox(const std::string& text, const std::string& caption, UINT flags) {
  if (keptBoxes_) {
    keptBoxes_->push_back({text, caption, flags});
    switch (flags & MB_TYPEMASK) {
      case MB_OK: return IDOK;
      case MB_YESNO:
      case MB_YESNOCANCEL: return IDNO;
      default: return IDCANCEL;
    }
  }
  return ::MessageBoxA(GetActiveWindow(), text.c_str(), caption.c_str(), flags);
}

std::vector<TKeptMessageBox> TApplication::KeepingMessageBoxes(const std::function<void()>& work) {
  std::vector<TKeptMessageBox> kept;
  std::vector<TKeptMessageBox>* outer = std::exchange(keptBoxes_, &kept);
  try {
    work();
  } catch (...) {
    keptBoxes_ = outer;
    throw;
  }
  keptBoxes_ = outer;
  return kept;
}
