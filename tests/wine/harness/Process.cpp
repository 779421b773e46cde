#include "tests/wine/harness/Process.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace wt {

namespace {

// Reports a fatal failure and leaves the test: GoogleTest takes an AssertionException as a
// failure reported already and ends the test there, also when the start came from a helper
// that returns a value (where FAIL() cannot return from the test).
[[noreturn]] void FailStart(const std::string& message) {
  [&] { FAIL() << message; }();
  throw ::testing::AssertionException(::testing::TestPartResult(
      ::testing::TestPartResult::kFatalFailure, __FILE__, __LINE__, message.c_str()));
}

}  // namespace

Process Process::Start(const std::string& commandLine, const std::string& folder) {
  Process started;
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION info = {};
  std::vector<char> line(commandLine.begin(), commandLine.end());
  line.push_back('\0');
  if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                      folder.empty() ? nullptr : folder.c_str(), &startup, &info)) {
    // Error 1359 (ERROR_INTERNAL_ERROR): Wine could not set the process up before it ran any
    // code; the test's output holds Wine's own reason on its error channel.
    const DWORD error = GetLastError();
    FailStart("cannot start " + commandLine + " in " + folder + ": error " +
              std::to_string(error));
  }
  started.process_.Reset(info.hProcess);
  started.thread_.Reset(info.hThread);
  started.id_ = info.dwProcessId;
  return started;
}

Process::~Process() {
  if (Running()) Terminate();
}

bool Process::WaitForExit(DWORD timeoutMs) {
  return !process_ || WaitForSingleObject(process_.Get(), timeoutMs) == WAIT_OBJECT_0;
}

bool Process::Running() { return process_ && !WaitForExit(0); }

DWORD Process::ExitCode() {
  DWORD code = STILL_ACTIVE;
  if (process_) GetExitCodeProcess(process_.Get(), &code);
  return code;
}

void Process::Terminate() {
  if (!process_) return;
  TerminateProcess(process_.Get(), 255);
  WaitForSingleObject(process_.Get(), 5000);
}

int RunToExit(const std::string& commandLine, const std::string& folder, DWORD timeoutMs) {
  Process process = Process::Start(commandLine, folder);
  if (!process.WaitForExit(timeoutMs)) {
    ADD_FAILURE() << commandLine << " still runs after " << timeoutMs << " ms";
    process.Terminate();
    return -1;
  }
  return static_cast<int>(process.ExitCode());
}

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

}  // namespace wt
