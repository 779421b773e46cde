/*
 * Launches the command line with CreateProcessA, on a writable copy as that call needs, and closes
 * both returned handles at once, so only the start's success is reported.
 */
#include "tests/wine/harness/UnixProgram.h"

#include <windows.h>

namespace wt {

bool StartUnixProgram(std::string commandLine) {
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION started{};
  if (!CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &startup, &started))
    return false;
  if (started.hProcess) CloseHandle(started.hProcess);
  if (started.hThread) CloseHandle(started.hThread);
  return true;
}

}  // namespace wt
