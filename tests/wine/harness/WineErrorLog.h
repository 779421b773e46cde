// What Wine reports on its debug channels for a program that a test starts. Wine writes its
// channels to the Unix standard error of the process, and a program started from a test keeps
// the test's; a test added with vt_wine_test(... WINE_ERRORS) has that standard error in a log
// file (VT_WINE_ERRORS_LOG, shown in the test's output at its end). A program started by
// StartWithWineChannels has the channels it names switched on and each of its lines led by its
// process id, so its lines can be told from those of any other process.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "tests/wine/harness/Process.h"

namespace wt {

// Starts commandLine in folder with WINEDEBUG set to channels (e.g. "err+seh") and the
// process id shown. Fails the calling test when the program can't start.
Process StartWithWineChannels(const std::string& commandLine, const std::string& folder,
                              const std::string& channels);

// The log's lines of that process, so far; fails the calling test when the test has no log.
std::vector<std::string> WineChannelLines(DWORD processId);

}  // namespace wt
