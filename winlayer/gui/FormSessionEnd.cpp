// Form: the end of the session. The system asks every top-level window whether the session may
// end (WM_QUERYENDSESSION) and waits for the answers, showing the operator the programs that
// answered no with their reasons (ShutdownBlockReasonCreate); then it tells each window whether
// the session ends (WM_ENDSESSION), and may end the process as soon as that message returns.
// https://learn.microsoft.com/windows/win32/shutdown/shutdown-changes-for-windows-vista
#include "winlayer/gui/Form.h"

#include <utility>

#include "winlayer/system/WideText.h"

namespace {

// What the system shows for a refused close that asked for no box.
constexpr const char* kDefaultBlockReason = "The window can't be closed yet.";
// The longest reason that the system takes, in characters with the closing zero.
constexpr size_t kMaxBlockReason = 256;

}  // namespace

bool TForm::QueryEndSession() {
  if (!isMain_) return true;  // closing another form only hides it
  TCloseAction action = TCloseAction::caFree;
  std::vector<TKeptMessageBox> boxes = Application().KeepingMessageBoxes([&] {
    try {
      if (OnClose) OnClose(*this, action);
    } catch (const std::exception& error) {
      Application().ShowException(error);
      action = TCloseAction::caNone;
    }
  });
  closedForSessionEnd_ = action != TCloseAction::caNone;
  if (closedForSessionEnd_) {
    AllowSessionEnd();
    return true;
  }
  BlockSessionEnd(boxes.empty() ? kDefaultBlockReason : boxes.front().Text);
  if (!boxes.empty()) {
    keptBoxes_.insert(keptBoxes_.end(), boxes.begin(), boxes.end());
    PostMessageA(Handle(), kShowKeptBoxesMessage, 0, 0);
  }
  return false;
}

void TForm::EndSession(bool ending) {
  if (!isMain_) return;
  if (!ending) {  // called off: the program goes on, and the next end asks again
    closedForSessionEnd_ = false;
    AllowSessionEnd();
    return;
  }
  keptBoxes_.clear();  // nobody is left to read them
  sessionEnding_ = true;
  Application().KeepingMessageBoxes([&] {
    try {
      TCloseAction action = TCloseAction::caFree;
      if (!closedForSessionEnd_ && OnClose) OnClose(*this, action);
      if (OnEndSession) OnEndSession(*this);
    } catch (const std::exception&) {
      // The session ends all the same; what could be saved is saved.
    }
  });
  AllowSessionEnd();
  Hide();
  Application().Terminate();
}

void TForm::ShowKeptBoxes() {
  std::vector<TKeptMessageBox> boxes = std::move(keptBoxes_);
  keptBoxes_.clear();
  for (const TKeptMessageBox& box : boxes)
    Application().MessageBox(box.Text, box.Caption, box.Flags);
}

// Wine answers ERROR_CALL_NOT_IMPLEMENTED: there the reason goes nowhere, and the answer alone
// keeps the session.
void TForm::BlockSessionEnd(const std::string& reason) {
  std::wstring text = ToWide(CP_ACP, reason);
  if (text.size() >= kMaxBlockReason) text.resize(kMaxBlockReason - 1);
  blockingSessionEnd_ = ShutdownBlockReasonCreate(Handle(), text.c_str()) != FALSE;
}

void TForm::AllowSessionEnd() {
  if (blockingSessionEnd_) ShutdownBlockReasonDestroy(Handle());
  blockingSessionEnd_ = false;
}
