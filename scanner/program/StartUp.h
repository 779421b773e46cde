// The scanner's start-up routine, shared by veltrask.exe and the test host
// veltrask_testhost.exe, so that both run exactly the same code.
#pragma once

#include <functional>

// Initialises the application (title "Veltrask"), sets BaseDir to the current directory,
// creates the scan progress window hidden and runs TSplashForm::ScanSoftware once; no message
// loop. Returns the exit code: 0 after the scan, 1 after a failure, which is shown in the
// "Application Error" box first where somebody can answer it (FailureRoad.h). beforeEnd
// (tests only) runs after a scan that returned, while the window still exists.
int RunVeltrask(const std::function<void()>& beforeEnd = nullptr);
