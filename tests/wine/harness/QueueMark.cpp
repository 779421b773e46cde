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

QueueWatch::Mark QueueWatch::NewMark() {
  static std::atomic<DWORD> sequence{0};
  Mark mark;
  mark.value = queue_mark::MakeMark(GetCurrentProcessId(), ++sequence);
  mark.taken.Reset(CreateEventA(nullptr, TRUE, FALSE, queue_mark::EventName(mark.value).c_str()));
  return mark;
}

ULONG_PTR QueueWatch::InputMark() {
  input_ = NewMark();
  return input_.value;
}

bool QueueWatch::WaitForMark(const Mark& mark, DWORD timeoutMs) const {
  if (!Watching()) return true;
  const HANDLE ends[] = {mark.taken.Get(), thread_.Get()};
  const DWORD woken = WaitForMultipleObjects(2, ends, FALSE, timeoutMs);
  return woken == WAIT_OBJECT_0 || woken == WAIT_OBJECT_0 + 1;
}

bool QueueWatch::WaitForInput(DWORD timeoutMs) { return WaitForMark(input_, timeoutMs); }

bool QueueWatch::WaitForQueue(DWORD timeoutMs) {
  if (!Watching()) return true;
  const Mark mark = NewMark();
  // A message to the thread itself, not to a window: it stays in the queue when a window of
  // the thread is destroyed, and a nested loop takes it as well as the main one.
  if (!PostThreadMessageA(threadId_, MarkMessage(), mark.value, 0))
    return WaitForSingleObject(thread_.Get(), 0) == WAIT_OBJECT_0;
  return WaitForMark(mark, timeoutMs);
}

bool WaitUntilHandled(HWND window, DWORD timeoutMs) {
  QueueWatch watch(GetWindowThreadProcessId(window, nullptr));
  return watch.WaitForQueue(timeoutMs);
}

}  // namespace wt
