// Waiting until a program under test has handled what a test gave it. A message the test
// sends to another process is handled before the messages posted to it earlier, so a sent
// WM_NULL proves nothing about a posted click. Instead the harness puts a mark into the
// thread's queue behind the input and waits until the thread takes it: the hook library of
// QueueMarkHook.cpp, installed on that thread, reports the mark (see QueueMarkProtocol.h).
// One mark is not enough: a handler that runs while the mark waits in the queue posts its
// follow-up (a refresh, the next step of a command) behind the mark. So the harness posts
// marks one after the other until the thread takes one with no other message taken since the
// mark before: the queue was idle then, and nothing that was posted to it is left.
#pragma once

#include <windows.h>

#include <vector>

#include "winlayer/system/Handles.h"

namespace wt {

// How long the harness waits for a program to take an input before it gives up.
constexpr DWORD kInputTimeoutMs = 10000;

// Waits until the thread that owns window has handled all that was posted to it before, and
// all that those handlers posted to it in turn, or is handling it in a nested loop that one of
// them opened (a message box, a popup menu) and that has nothing else left to do: until its
// queue is idle (see above). Timers are not waited for, nor work of other threads. True once
// the queue was idle or the thread has ended; false after timeoutMs. For a window of the
// calling thread it returns true at once: only the caller's own loop can handle that.
bool WaitUntilHandled(HWND window, DWORD timeoutMs = kInputTimeoutMs);

struct PostedMessage {
  UINT Message;
  WPARAM WParam;
  LPARAM LParam;
};
// Posts the messages to window in their order and waits as WaitUntilHandled does, for the
// window's thread as it was before the messages went: a window that they destroy (an answered
// message box, a closed window) has no thread any more.
bool PostAndWaitUntilHandled(HWND window, const std::vector<PostedMessage>& messages,
                             DWORD timeoutMs = kInputTimeoutMs);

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
    KernelHandle busy;   // set by the hook when other messages came since the mark before
    bool Busy() const;
  };
  static Mark NewMark(bool withBusyReport);
  bool WaitForMark(const Mark& mark, DWORD timeoutMs) const;
  bool Ended() const;

  DWORD threadId_;
  KernelHandle thread_;
  Hook hook_;
  Mark input_;
};

}  // namespace wt
