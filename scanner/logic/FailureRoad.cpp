/*
 * Runs the scan and maps its outcome to an exit code: 0 on return, 1 on any exception, after
 * showing the failure box only when someone can answer it.
 */
#include "scanner/logic/FailureRoad.h"

bool BoxCanBeAnswered(const SessionFacts& facts) {
  // An unknown session never counts as session zero, so only the window station's visibility then
  // decides.
  const bool sessionZero = facts.SessionKnown && facts.SessionId == 0;
  return !sessionZero && facts.VisibleWindowStation;
}

int RunToExitCode(const std::function<void()>& scan, FailureBox& box) {
  try {
    scan();
    return 0;
  } catch (...) {
    if (BoxCanBeAnswered(box.Session())) box.Show(std::current_exception());
    return 1;
  }
}
