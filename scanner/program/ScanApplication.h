// The scanner's application object: a hidden top-level window that carries the application's
// title (the task bar's name of the program) and owns the program's forms. It runs no message
// loop. The object owns its window.
#pragma once

#include <windows.h>

#include <string>

class ScanApplication {
public:
  explicit ScanApplication(HINSTANCE instance);
  ~ScanApplication();
  ScanApplication(const ScanApplication&) = delete;
  ScanApplication& operator=(const ScanApplication&) = delete;

  void SetTitle(const std::string& title);
  HWND Window() const { return window_; }

private:
  HWND window_ = nullptr;
};
