// Waiting until a program under test has handled what a test gave it. A message the test
// sends to another process is handled before the messages posted to it earlier, so a sent
// WM_NULL proves nothing about a posted click. Instead the harness puts a mark into the
// thread's queue behind the input and waits until the thread takes it: the hook library of
// QueueMarkHook.cpp, installed on that thread, reports the mark (see QueueMarkProtocol.h).
#pragma once

#include <windows.h>

#include "winlayer/system/Handles.h"

namespace wt {

// How long the harness waits for a program to take an input before it gives up.
constexpr DWORD kInputTimeoutMs = 10000;

// Posts a mark to the thread that owns window, behind everything posted to that thread
// before, and waits until the thread takes it: by then it has handled all that came before,
// or is handling it in a nested loop that one of them opened (a message box, a popup menu).
// True once the mark was taken or the thread has ended; false after timeoutMs. For a window
// of the calling thread it returns true at once: only the caller's own loop can handle that.
bool WaitUntilHandled(HWND window, DWORD timeoutMs = kInputTimeoutMs);

struct HookTraits {
  using Type = HHOOK;
  static Type Empty() { return nullptr; }
  static bool IsValid(Type h) { return h != nullptr; }
  static void Close(Type h) { UnhookWindowsHookEx(h); }
};
using Hook = OwnedHandle<HookTraits>;

// One thread's queue, watched for marks while the object lives (the hook stays installed on
// the thread for that long). Used by the input functions of Input.h.
class QueueWatch {
public:
  // Watches nothing (Watching() is false) for thread 0 and for the calling thread.
  explicit QueueWatch(DWORD threadId);

  bool Watching() const { return thread_.Valid() && hook_.Valid(); }
  // A new mark for the last input of a SendInput batch to carry in dwExtraInfo (a button or
  // key release); WaitForInput then waits until the thread takes that release.
  ULONG_PTR InputMark();
  // True once the thread took the marked release, or has ended; false after timeoutMs.
  bool WaitForInput(DWORD timeoutMs = kInputTimeoutMs);
  // WaitUntilHandled for the watched thread.
  bool WaitForQueue(DWORD timeoutMs = kInputTimeoutMs);

private:
  struct Mark {
    ULONG_PTR value = 0;
    KernelHandle taken;  // the mark's event, set by the hook
  };
  static Mark NewMark();
  bool WaitForMark(const Mark& mark, DWORD timeoutMs) const;

  DWORD threadId_;
  KernelHandle thread_;
  Hook hook_;
  Mark input_;
};

}  // namespace wt
