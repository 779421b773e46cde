#include "scanner/program/StartUp.h"

#include <windows.h>

#include <exception>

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
  int exitCode = 0;
  ScanApplication application(instance);
  BaseDir = files.GetCurrentDir();
  application.SetTitle("Veltrask");
  // The window outlives a failure: it stays (disabled) behind the error box.
  ScanProgressWindow window(instance, application.Window());
  try {
    TSplashForm splashForm(ScanEnvironment{files, profiles, registry, window, codec, environment});
    RunScan(splashForm);
    if (beforeEnd) beforeEnd();
  } catch (...) {
    ShowApplicationError(std::current_exception(), reinterpret_cast<const void*>(&RunScan));
    exitCode = 1;
  }
  BaseDir.clear();
  return exitCode;
}
