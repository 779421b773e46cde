// A program started by a test: CreateProcessA in a folder of the test's choice, with bounded
// waits for its end. The object owns the process and thread handles; a process still running
// when the object is destroyed is terminated, so no test leaves a program behind.
#pragma once

#include <windows.h>

#include <string>

#include "winlayer/system/Handles.h"

namespace wt {

class Process {
public:
  // Starts commandLine (the program's path first, quoted when it holds blanks) with folder as
  // its current directory. A program that cannot start ends the calling test at once, from any
  // helper it is called in: a fatal failure (ASSERT_NO_FATAL_FAILURE sees it), and the test
  // goes no further, so that no follow-on failures hide why.
  static Process Start(const std::string& commandLine, const std::string& folder);

  Process(Process&&) = default;
  Process& operator=(Process&&) = default;
  ~Process();

  bool Started() const { return process_.Valid(); }
  DWORD Id() const { return id_; }
  HANDLE Handle() const { return process_.Get(); }
  // True when the process ended within timeoutMs.
  bool WaitForExit(DWORD timeoutMs);
  bool Running();
  // The exit code once it has ended; STILL_ACTIVE while it runs.
  DWORD ExitCode();
  void Terminate();

private:
  Process() = default;
  KernelHandle process_;
  KernelHandle thread_;
  DWORD id_ = 0;
};

// Starts a program (as Start does), waits up to timeoutMs for its end and returns its exit
// code; a program still running then is terminated and the test fails (the result is then -1).
int RunToExit(const std::string& commandLine, const std::string& folder, DWORD timeoutMs = 30000);

// "text" with quotation marks, for a command line.
std::string Quoted(const std::string& text);

}  // namespace wt
