// veltrask_testhost.exe: the scanner for the tests under Wine. It runs the very start-up
// routine of veltrask.exe (RunVeltrask, from the same library), after remapping
// HKEY_LOCAL_MACHINE for this process to a registry fixture of the test's own.
//
//   veltrask_testhost.exe FIXTURE_KEY [HOLD_EVENT]
//
// FIXTURE_KEY: a key below HKEY_CURRENT_USER (e.g. VeltraskTest\Scan.Walk) that stands in for
// HKEY_LOCAL_MACHINE. HOLD_EVENT: the name of an event; after the scan the program waits for
// it (at most 60 s) before it ends, so that a test can look at the progress window. Exit codes
// are those of veltrask.exe; 99 when the fixture key cannot be opened or remapped.
//
// The scanner walks both registry views; a fixture below HKEY_CURRENT_USER\VeltraskTest is in no
// redirected part of the registry, so each view shows it exactly as the test wrote it. The
// 32-bit view's walk meets the same keys again (each maker's status text shows twice), and all
// its findings repeat the 64-bit view's, so a run's results are those of one walk.
#include <windows.h>

#include <string>

#include "scanner/program/StartUp.h"
#include "winlayer/system/Handles.h"

namespace {

// The command line's arguments after the program name, split at blanks.
std::string Argument(int index) {
  std::string line = GetCommandLineA();
  size_t at = 0;
  auto skipArgument = [&] {
    while (at < line.size() && line[at] == ' ') ++at;
    const size_t start = at;
    if (at < line.size() && line[at] == '"') {
      const size_t close = line.find('"', at + 1);
      at = close == std::string::npos ? line.size() : close + 1;
      return line.substr(start + 1, at - start - 2);
    }
    while (at < line.size() && line[at] != ' ') ++at;
    return line.substr(start, at - start);
  };
  std::string argument;
  for (int i = 0; i <= index; ++i) argument = skipArgument();
  return argument;
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  const std::string fixture = Argument(1);
  const std::string holdEvent = Argument(2);
  HKEY key = nullptr;
  if (fixture.empty() ||
      RegOpenKeyExA(HKEY_CURRENT_USER, fixture.c_str(), 0, KEY_ALL_ACCESS, &key) != ERROR_SUCCESS)
    return 99;
  RegKey fixtureKey(key);
  // https://learn.microsoft.com/windows/win32/api/winreg/nf-winreg-regoverridepredefkey
  if (RegOverridePredefKey(HKEY_LOCAL_MACHINE, fixtureKey.Get()) != ERROR_SUCCESS) return 99;

  KernelHandle hold;
  if (!holdEvent.empty()) hold.Reset(CreateEventA(nullptr, TRUE, FALSE, holdEvent.c_str()));
  return RunVeltrask([&] {
    if (hold) WaitForSingleObject(hold.Get(), 60000);
  });
}
