#include "scanner/program/StartUp.h"

#include <windows.h>

#include "scanner/logic/FailureRoad.h"
#include "scanner/logic/SplashForm.h"
#include "scanner/program/ApplicationError.h"
#include "scanner/program/ScanApplication.h"
#include "scanner/program/ScanProgressWindow.h"
#include "winlayer/system/AnsiCodec.h"
#include "winlayer/system/ProfileFunctions.h"
#include "winlayer/system/Win32Environment.h"
#include "winlayer/system/Win32FileSystem.h"
#include "winlayer/system/Win32Registry.h"

namespace {

// The scan in one call. The error box names this routine's address as the place of a
// failure: a C++ exception carries no address of its own.
__attribute__((noinline)) void RunScan(TSplashForm& splashForm) { splashForm.ScanSoftware(); }

}  // namespace

int RunVeltrask(const std::function<void()>& beforeEnd) {
  HINSTANCE instance = GetModuleHandleA(nullptr);
  Win32FileSystem files;
  ProfileFunctions profiles;
  Win32RegistryFactory registry;
  AnsiCodec codec;
  Win32Environment environment;
  ScanApplication application(instance);
  BaseDir = files.GetCurrentDir();
  application.SetTitle("Veltrask");
  // The window outlives a failure: it stays (disabled) behind the error box.
  ScanProgressWindow window(instance, application.Window());
  ApplicationErrorBox errorBox(reinterpret_cast<const void*>(&RunScan));
  const int exitCode = RunToExitCode(
      [&] {
        TSplashForm splashForm(
            ScanEnvironment{files, profiles, registry, window, codec, environment});
        RunScan(splashForm);
        if (beforeEnd) beforeEnd();
      },
      errorBox);
  BaseDir.clear();
  return exitCode;
}
