#include "tests/wine/harness/WineErrorLog.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "tests/wine/harness/Files.h"
#include "tests/wine/harness/TestPaths.h"

namespace wt {

// The program takes this process's environment: WINEDEBUG is set for the start and put back.
Process StartWithWineChannels(const std::string& commandLine, const std::string& folder,
                              const std::string& channels) {
  char own[1024] = {};
  const DWORD length = GetEnvironmentVariableA("WINEDEBUG", own, sizeof own);
  const bool hadOwn = length > 0 && length < sizeof own;
  SetEnvironmentVariableA("WINEDEBUG", ("+pid," + channels).c_str());
  Process started = Process::Start(commandLine, folder);
  SetEnvironmentVariableA("WINEDEBUG", hadOwn ? own : nullptr);
  return started;
}

std::vector<std::string> WineChannelLines(DWORD processId) {
  const char* log = std::getenv("VT_WINE_ERRORS_LOG");
  if (log == nullptr || *log == '\0') {
    ADD_FAILURE() << "VT_WINE_ERRORS_LOG is not set: add the test with WINE_ERRORS";
    return {};
  }
  // "+pid" leads each line with the process id and the thread id, in four or more hex digits.
  char lead[16];
  std::snprintf(lead, sizeof lead, "%04lx:", static_cast<unsigned long>(processId));
  std::vector<std::string> lines;
  std::istringstream text(ReadFile(DosPath(log)));
  for (std::string line; std::getline(text, line);)
    if (line.rfind(lead, 0) == 0) lines.push_back(line);
  return lines;
}

}  // namespace wt
