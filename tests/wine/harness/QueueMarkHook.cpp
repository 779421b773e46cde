// The harness's hook library: a WH_GETMESSAGE hook that the harness installs on a thread of
// the program under test (the system loads this library into that program for it). The hook
// sees every message the thread takes from its queue; for one that carries a mark (see
// QueueMarkProtocol.h) it sets the mark's event. It changes no message and passes each on.
#include <windows.h>

#include "tests/wine/harness/QueueMarkProtocol.h"

namespace {

bool IsRelease(UINT message) {
  switch (message) {
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
    case WM_NCLBUTTONUP:
    case WM_NCRBUTTONUP:
    case WM_NCMBUTTONUP:
    case WM_KEYUP:
    case WM_SYSKEYUP:
      return true;
    default:
      return false;
  }
}

// The mark a message carries, or 0. Only releases count among the input: the pointer moves
// that a marked release brings along carry its extra information too.
ULONG_PTR MarkOf(const MSG& message) {
  static const UINT markMessage = RegisterWindowMessageA(wt::queue_mark::kMessageName);
  ULONG_PTR value = 0;
  if (message.hwnd == nullptr && message.message == markMessage)
    value = message.wParam;
  else if (IsRelease(message.message))
    value = static_cast<ULONG_PTR>(GetMessageExtraInfo());
  return wt::queue_mark::IsMark(value) ? value : 0;
}

void Signal(ULONG_PTR mark) {
  HANDLE event = OpenEventA(EVENT_MODIFY_STATE, FALSE, wt::queue_mark::EventName(mark).c_str());
  if (event == nullptr) return;  // the harness gave up waiting for it
  SetEvent(event);
  CloseHandle(event);
}

}  // namespace

extern "C" __declspec(dllexport) LRESULT CALLBACK QueueMarkHook(int code, WPARAM removal,
                                                                 LPARAM lParam) {
  if (code == HC_ACTION && removal == PM_REMOVE)
    if (const ULONG_PTR mark = MarkOf(*reinterpret_cast<const MSG*>(lParam))) Signal(mark);
  return CallNextHookEx(nullptr, code, removal, lParam);
}
