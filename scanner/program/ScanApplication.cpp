/*
 * Registers a class whose messages all take the default procedure, and creates the application's
 * zero-sized popup window with it; nothing here shows it.
 */
#include "scanner/program/ScanApplication.h"

namespace {

constexpr char kClassName[] = "VeltraskApplication";

}  // namespace

ScanApplication::ScanApplication(HINSTANCE instance) {
  WNDCLASSEXA windowClass = {};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = DefWindowProcA;
  windowClass.hInstance = instance;
  windowClass.hIcon = LoadIconA(instance, "MAINICON");
  windowClass.lpszClassName = kClassName;
  RegisterClassExA(&windowClass);
  window_ = CreateWindowExA(0, kClassName, "", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX,
                            0, 0, 0, 0, nullptr, nullptr, instance, nullptr);
}

ScanApplication::~ScanApplication() {
  // CreateWindowExA gives null when creation fails, hence the test.
  if (window_) DestroyWindow(window_);
}

void ScanApplication::SetTitle(const std::string& title) { SetWindowTextA(window_, title.c_str()); }
