// A program started with environment variables of the test's choice (Process::StartWithVariables).
#include <gtest/gtest.h>

#include <cstring>

#include "tests/wine/harness/Process.h"

namespace wt {
namespace {

std::string NameOf(const std::string& variable) { return variable.substr(0, variable.find('=')); }

// This process's environment block with the variables set: an entry of the same name (without
// regard to case, as Windows compares them) is dropped, the variable added.
std::vector<char> EnvironmentWith(const std::vector<std::string>& variables) {
  std::vector<char> block;
  char* own = GetEnvironmentStringsA();
  for (const char* entry = own; *entry; entry += std::strlen(entry) + 1) {
    bool replaced = false;
    for (const std::string& variable : variables)
      replaced = replaced || _stricmp(NameOf(entry).c_str(), NameOf(variable).c_str()) == 0;
    if (!replaced) block.insert(block.end(), entry, entry + std::strlen(entry) + 1);
  }
  FreeEnvironmentStringsA(own);
  for (const std::string& variable : variables)
    block.insert(block.end(), variable.c_str(), variable.c_str() + variable.size() + 1);
  block.push_back('\0');
  return block;
}

}  // namespace

Process Process::StartWithVariables(const std::string& commandLine, const std::string& folder,
                                    const std::vector<std::string>& variables) {
  Process started;
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION info = {};
  std::vector<char> line(commandLine.begin(), commandLine.end());
  line.push_back('\0');
  std::vector<char> environment = EnvironmentWith(variables);
  if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, environment.data(),
                      folder.empty() ? nullptr : folder.c_str(), &startup, &info)) {
    ADD_FAILURE() << "cannot start " << commandLine << " in " << folder << ": error "
                  << GetLastError();
    return started;
  }
  started.process_.Reset(info.hProcess);
  started.thread_.Reset(info.hThread);
  started.id_ = info.dwProcessId;
  return started;
}

}  // namespace wt
