// Message boxes of a program under test (dialog class "#32770"): find one, read its caption,
// text and buttons, and answer it as a user would.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace wt {

struct MessageBoxContent {
  HWND Box = nullptr;
  std::string Caption;
  std::string Text;                  // the message (the longest static text of the box)
  std::vector<std::string> Buttons;  // button captions in z-order, e.g. "OK" or "&Yes"
  bool HasIcon = false;              // a static showing an icon (stop, warning, ...)
};

// Waits up to timeoutMs for a message box of the process; Box is null when none appeared.
MessageBoxContent WaitForMessageBox(DWORD processId, DWORD timeoutMs = 10000);
MessageBoxContent ReadMessageBox(HWND box);

// Answers the box with a command id (IDOK, IDYES, IDNO, IDCANCEL) as its button would, and
// returns once the program has handled the answer and what it posted after it (see
// WaitUntilHandled in QueueMark.h).
void AnswerMessageBox(HWND box, int commandId);
// Clicks the button whose caption, without "&", equals text; false when there is none.
bool ClickMessageBoxButton(HWND box, const std::string& text);

}  // namespace wt
