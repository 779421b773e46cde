// The test driver for programs under Wine: include this one header in a test of tests/wine.
//
// Usage, in tests/wine/<area>/CMakeLists.txt:
//   vt_wine_test(admin_tests MergeTest.cpp GridTest.cpp PROGRAMS pelvorin [LOCKS name...])
// adds a GoogleTest program linked with this driver and GTest::gtest_main, run by CTest under
// Wine in the build tree's prefix (one Xvfb and one wineserver per ctest run, started by the
// fixture test wine_session_start). Each program named after PROGRAMS is built first and its
// path handed over: wt::ProgramPath("pelvorin") gives "B:\admin\...\pelvorin.exe".
//
// In a test:
//   const std::string base = wt::FreshWorkFolder(wt::CurrentTestName());
//   wt::WriteFile(base + "\\VELTRASK.INI", "[Switches]\r\nStealthMode=0\r\n");
//   wt::Process app = wt::Process::Start(wt::Quoted(wt::ProgramPath("pelvorin")), base);
//   HWND main = wt::WaitForTopWindow(app.Id(), "Veltrask Admin", "");
//   HWND button = wt::FindChild(main, "Button", "Add");
//   wt::PressButton(button);
//   wt::MessageBoxContent box = wt::WaitForMessageBox(app.Id());
//   EXPECT_EQ(box.Text, "...");
//   wt::ClickMessageBoxButton(box.Box, "OK");
//   wt::SaveScreenshot(base + "\\main.png", wt::WindowRect(main));
//   ASSERT_TRUE(app.WaitForExit(10000));
//
// The input functions (Input.h, AnswerMessageBox) return once the program has handled their
// input and what its handlers posted after it, so a test reads the program's state right
// after them; a message of its own a test posts with wt::PostAndWaitUntilHandled, and after
// other changes it waits with wt::WaitUntilHandled(window) before it reads (QueueMark.h).
//
// Tests of one ctest run share one display, with one focus and one mouse pointer: each takes
// the CTest lock wine_input (they run one after the other) unless vt_wine_test says NO_FOCUS.
//
// The prefix's drives: C: its own drive_c (a network drive for GetDriveTypeA), B: the build
// tree, D: and E: empty fixed drives for drive searches (see TestDrives.h).
#pragma once

#include "tests/wine/harness/Files.h"
#include "tests/wine/harness/FolderLink.h"
#include "tests/wine/harness/Input.h"
#include "tests/wine/harness/MessageBoxDriver.h"
#include "tests/wine/harness/Process.h"
#include "tests/wine/harness/QueueMark.h"
#include "tests/wine/harness/RegistryFixture.h"
#include "tests/wine/harness/Screenshot.h"
#include "tests/wine/harness/TestDrives.h"
#include "tests/wine/harness/TestPaths.h"
#include "tests/wine/harness/Wait.h"
#include "tests/wine/harness/WindowFinder.h"
#include "tests/wine/harness/WineErrorLog.h"
