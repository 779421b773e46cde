#include "tests/wine/harness/QueueMark.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <string>

#include "tests/wine/harness/QueueMarkProtocol.h"
#include "tests/wine/harness/TestPaths.h"

namespace wt {

namespace {

struct HookLibrary {
  HMODULE module = nullptr;
  HOOKPROC procedure = nullptr;
  std::string problem;  // why there is none
};

// The hook library named by the environment, loaded once. The system loads it into each
// program that a hook is installed on, from the same path.
const HookLibrary& TheHookLibrary() {
  static const HookLibrary library = [] {
    HookLibrary loaded;
    const char* unixPath = std::getenv(queue_mark::kLibraryVariable);
    if (unixPath == nullptr || *unixPath == '\0') {
      loaded.problem = std::string(queue_mark::kLibraryVariable) + " is not set";
      return loaded;
    }
    const std::string path = DosPath(unixPath);
    loaded.module = LoadLibraryA(path.c_str());
    if (loaded.module != nullptr)
      loaded.procedure = reinterpret_cast<HOOKPROC>(
          reinterpret_cast<void*>(GetProcAddress(loaded.module, queue_mark::kHookProcName)));
    if (loaded.procedure == nullptr)
      loaded.problem = "cannot load the hook of " + path + ": error " +
                       std::to_string(GetLastError());
    return loaded;
  }();
  return library;
}

UINT MarkMessage() {
  static const UINT message = RegisterWindowMessageA(queue_mark::kMessageName);
  return message;
}

}  // namespace

QueueWatch::QueueWatch(DWORD threadId) : threadId_(threadId) {
  if (threadId == 0 || threadId == GetCurrentThreadId()) return;
  thread_.Reset(OpenThread(SYNCHRONIZE, FALSE, threadId));
  if (!thread_) return;  // it has ended already
  const HookLibrary& library = TheHookLibrary();
  if (library.procedure == nullptr) {
    ADD_FAILURE() << "the harness cannot watch the program's queue: " << library.problem;
    return;
  }
  hook_.Reset(SetWindowsHookExA(WH_GETMESSAGE, library.procedure, library.module, threadId));
  if (hook_) return;
  const DWORD error = GetLastError();
  // A thread on its way out takes no hook any more; it has nothing left to handle either.
  if (WaitForSingleObject(thread_.Get(), kInputTimeoutMs) != WAIT_OBJECT_0)
    ADD_FAILURE() << "cannot hook thread " << threadId << ": error " << error;
}

QueueWatch::Mark QueueWatch::NewMark(bool withBusyReport) {
  static std::atomic<DWORD> sequence{0};
  Mark mark;
  mark.value = queue_mark::MakeMark(GetCurrentProcessId(), ++sequence);
  mark.taken.Reset(CreateEventA(nullptr, TRUE, FALSE, queue_mark::EventName(mark.value).c_str()));
  if (withBusyReport)
    mark.busy.Reset(
        CreateEventA(nullptr, TRUE, FALSE, queue_mark::BusyEventName(mark.value).c_str()));
  return mark;
}

bool QueueWatch::Mark::Busy() const {
  // Without its event the report is lost: take the queue for busy, and post another mark.
  return !busy || WaitForSingleObject(busy.Get(), 0) == WAIT_OBJECT_0;
}

ULONG_PTR QueueWatch::InputMark() {
  input_ = NewMark(false);
  return input_.value;
}

bool QueueWatch::WaitForMark(const Mark& mark, DWORD timeoutMs) const {
  if (!Watching()) return true;
  const HANDLE ends[] = {mark.taken.Get(), thread_.Get()};
  const DWORD woken = WaitForMultipleObjects(2, ends, FALSE, timeoutMs);
  return woken == WAIT_OBJECT_0 || woken == WAIT_OBJECT_0 + 1;
}

bool QueueWatch::Ended() const { return WaitForSingleObject(thread_.Get(), 0) == WAIT_OBJECT_0; }

bool QueueWatch::WaitForInput(DWORD timeoutMs) { return WaitForMark(input_, timeoutMs); }

bool QueueWatch::WaitForQueue(DWORD timeoutMs) {
  if (!Watching()) return true;
  const ULONGLONG deadline = GetTickCount64() + timeoutMs;
  // The first mark's report covers what the thread took before the wait as well; each later
  // mark was posted after the one before was taken, so a later mark taken with nothing between
  // the two shows that the thread had nothing left: everything posted before this mark, and
  // so all that the handlers that ran before the mark before posted, was taken before that.
  for (bool first = true;; first = false) {
    const Mark mark = NewMark(true);
    // A message to the thread itself, not to a window: it stays in the queue when a window of
    // the thread is destroyed, and a nested loop takes it as well as the main one.
    if (!PostThreadMessageA(threadId_, MarkMessage(), mark.value, 0)) return Ended();
    const ULONGLONG now = GetTickCount64();
    if (!WaitForMark(mark, now < deadline ? static_cast<DWORD>(deadline - now) : 0)) return false;
    if (Ended()) return true;
    if (!first && !mark.Busy()) return true;
  }
}

bool WaitUntilHandled(HWND window, DWORD timeoutMs) {
  QueueWatch watch(GetWindowThreadProcessId(window, nullptr));
  return watch.WaitForQueue(timeoutMs);
}

bool PostAndWaitUntilHandled(HWND window, const std::vector<PostedMessage>& messages,
                             DWORD timeoutMs) {
  QueueWatch watch(GetWindowThreadProcessId(window, nullptr));
  for (const PostedMessage& posted : messages)
    PostMessageA(window, posted.Message, posted.WParam, posted.LParam);
  return watch.WaitForQueue(timeoutMs);
}

}  // namespace wt
