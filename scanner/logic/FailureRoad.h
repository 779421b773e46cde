// The end of a run that a failure stops: the "Application Error" box and exit code 1, but no
// box where nobody can answer it. A computer start-up script (and a service) runs the scanner
// in session 0, or on a window station that no user sees; a box there would wait unseen, and
// hold up the computer's start, until the script's time-out. The C run-time makes the same
// check before its abort box.
#pragma once

#include <functional>

#include "ports/FailureBox.h"

// True unless the process runs in session 0 or on a window station that is not visible (or
// cannot be read).
bool BoxCanBeAnswered(const SessionFacts& facts);

// Runs the scan: 0 when it returns; after a failure, the box where somebody can answer it,
// then 1. The session is looked at only after a failure.
int RunToExitCode(const std::function<void()>& scan, FailureBox& box);
