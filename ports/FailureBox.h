// What the scanner's start-up routine needs of the platform when a failure ends the run: where
// the process runs, which tells whether anybody can see and answer a box, and the box itself.
#pragma once

#include <exception>

// The facts a box's audience follows from.
struct SessionFacts {
  bool SessionKnown = false;  // the system told the process's session
  unsigned long SessionId = 0;
  // The process's window station is visible (WSF_VISIBLE); false when it cannot be read.
  bool VisibleWindowStation = false;
};

class FailureBox {
public:
  virtual ~FailureBox() = default;
  virtual SessionFacts Session() = 0;
  // Shows the "Application Error" box for the failure and returns when it is answered.
  virtual void Show(const std::exception_ptr& failure) = 0;
};
