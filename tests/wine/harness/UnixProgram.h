// Starting a Linux program of the host from a test under Wine, by its path under \\?\unix
// (e.g. "\\?\unix\usr\bin\ln -s A B"): for what Wine offers no Win32 way to do (folder links,
// mounts). Wine gives no handle to wait on for such a program: the caller waits for its effect.
#pragma once

#include <string>

namespace wt {

// True when the program was started.
bool StartUnixProgram(std::string commandLine);

}  // namespace wt
