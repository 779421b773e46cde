// Where the process runs, for the decision whether a box can be answered: its session
// (ProcessIdToSessionId) and whether its window station is visible (GetProcessWindowStation,
// GetUserObjectInformationW with UOI_FLAGS, WSF_VISIBLE), as the C run-time looks before its
// abort box. Reads only; the window station handle is the process's own and is not closed.
#pragma once

#include "ports/FailureBox.h"

SessionFacts ProbeSession();
