// The scan progress window of TSplashForm: caption "Software scan in progress", a client area
// of 212 x 63 at 409, 464, a dialog frame without border icons, button-face colour, "MS Sans
// Serif" of character height 10, the horizontal-split cursor (resource HSPLIT), and the labels
// Label1 ("Please Wait.....") and StatusInfoLbl. No message loop runs while the scan works, so
// every change of the status text is painted at once by a synchronous repaint (RedrawWindow
// with RDW_UPDATENOW). The labels are static controls that size themselves to their text. The
// object owns its window, its labels and its font; the window is created hidden.
#pragma once

#include <windows.h>

#include <string>

#include "ports/ScanWindow.h"
#include "winlayer/system/Handles.h"

class ScanProgressWindow : public ScanWindow {
public:
  // owner: the application window (it keeps the progress window off the task bar).
  ScanProgressWindow(HINSTANCE instance, HWND owner);
  ~ScanProgressWindow() override;
  ScanProgressWindow(const ScanProgressWindow&) = delete;
  ScanProgressWindow& operator=(const ScanProgressWindow&) = delete;

  void Show() override;  // visible, brought to the front, painted
  void Hide() override;
  void SetStatus(const std::string& text) override;

  HWND Window() const { return window_; }

private:
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT Dispatch(UINT message, WPARAM wParam, LPARAM lParam);
  HWND CreateLabel(int left, int top, const std::string& text);
  void SizeToText(HWND label);
  void Repaint();

  GdiObject font_;
  HWND window_ = nullptr;
  HWND label1_ = nullptr;
  HWND statusInfoLbl_ = nullptr;
};
