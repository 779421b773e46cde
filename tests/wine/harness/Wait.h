// Bounded waiting for the tests under Wine: every wait polls a condition until it holds or a
// time limit passes, so no test hangs and none sleeps longer than it must.
#pragma once

#include <windows.h>

namespace wt {

// Calls condition every pollMs until it returns true (true) or timeoutMs pass (false).
template <typename Condition>
bool WaitUntil(Condition condition, DWORD timeoutMs, DWORD pollMs = 20) {
  const ULONGLONG deadline = GetTickCount64() + timeoutMs;
  for (;;) {
    if (condition()) return true;
    if (GetTickCount64() >= deadline) return false;
    Sleep(pollMs);
  }
}

}  // namespace wt
