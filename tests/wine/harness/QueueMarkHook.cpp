// The harness's hook library: a WH_GETMESSAGE hook that the harness installs on a thread of
// the program under test (the system loads this library into that program for it). The hook
// sees every message the thread takes from its queue; for one that carries a mark (see
// QueueMarkProtocol.h) it sets the mark's event, and first its busy event when the thread took
// other messages since its last mark. It changes no message and passes each on.
#include <windows.h>

#include <string>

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

// The system's own timer messages (WM_SYSTIMER), which the platform headers do not name.
constexpr UINT kSystemTimer = 0x0118;

// Timer ticks come whatever the program does (a caret blinks every half second): they do not
// keep a queue from counting as idle.
bool IsTimer(UINT message) { return message == WM_TIMER || message == kSystemTimer; }

void Signal(const std::string& eventName) {
  HANDLE event = OpenEventA(EVENT_MODIFY_STATE, FALSE, eventName.c_str());
  if (event == nullptr) return;  // the harness gave up waiting for it, or wants no such report
  SetEvent(event);
  CloseHandle(event);
}

// The messages the thread took since its last mark, timer ticks aside.
thread_local unsigned takenSinceMark = 0;

void Take(const MSG& message) {
  const ULONG_PTR mark = MarkOf(message);
  if (mark == 0) {
    if (!IsTimer(message.message)) ++takenSinceMark;
    return;
  }
  if (takenSinceMark != 0) Signal(wt::queue_mark::BusyEventName(mark));
  takenSinceMark = 0;
  Signal(wt::queue_mark::EventName(mark));
}

}  // namespace

extern "C" __declspec(dllexport) LRESULT CALLBACK QueueMarkHook(int code, WPARAM removal,
                                                                 LPARAM lParam) {
  if (code == HC_ACTION && removal == PM_REMOVE) Take(*reinterpret_cast<const MSG*>(lParam));
  return CallNextHookEx(nullptr, code, removal, lParam);
}
