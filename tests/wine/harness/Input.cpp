#include "tests/wine/harness/Input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/wine/harness/QueueMark.h"
#include "tests/wine/harness/Wait.h"
#include "tests/wine/harness/WindowFinder.h"

namespace wt {

namespace {

INPUT KeyInput(WORD virtualKey, bool up) {
  INPUT input = {};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = virtualKey;
  input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
  return input;
}

// A mouse input at a screen place: every one carries the place (absolute coordinates are in
// 0..65535 over the primary screen). The display server also reports the pointer's earlier
// moves to the program, late when the program is busy, and each such report moves the
// pointer back for a moment; a press or release that took the pointer where it finds it
// would then land there.
INPUT MouseInput(DWORD buttonFlags, int x, int y) {
  const int width = GetSystemMetrics(SM_CXSCREEN);
  const int height = GetSystemMetrics(SM_CYSCREEN);
  INPUT input = {};
  input.type = INPUT_MOUSE;
  input.mi.dwFlags = buttonFlags | MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
  input.mi.dx = (x * 65535 + width / 2) / (width - 1);
  input.mi.dy = (y * 65535 + height / 2) / (height - 1);
  return input;
}

// The pointer's arrival, then count presses and releases. All bear one time stamp, so that
// two clicks make a double click even when this process is kept waiting between them.
std::vector<INPUT> Clicks(int x, int y, int count, bool rightButton) {
  std::vector<INPUT> inputs = {MouseInput(0, x, y)};
  for (int i = 0; i < count; ++i) {
    inputs.push_back(MouseInput(rightButton ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_LEFTDOWN, x, y));
    inputs.push_back(MouseInput(rightButton ? MOUSEEVENTF_RIGHTUP : MOUSEEVENTF_LEFTUP, x, y));
  }
  const DWORD now = GetTickCount();
  for (INPUT& input : inputs) input.mi.time = now;
  return inputs;
}

std::string Describe(HWND window) {
  return ClassName(window) + " \"" + StoredText(window) + "\"";
}

// The foreground thread's capture, focus and active window (GetGUIThreadInfo of thread 0).
GUITHREADINFO ForegroundThreadInfo() {
  GUITHREADINFO info = {};
  info.cbSize = sizeof info;
  GetGUIThreadInfo(0, &info);
  return info;
}

// The window that the system gives mouse input at a place to: the one holding the mouse
// capture, else the one under the place.
HWND MouseTarget(int x, int y) {
  const GUITHREADINFO info = ForegroundThreadInfo();
  return info.hwndCapture ? info.hwndCapture : WindowFromPoint(POINT{x, y});
}

// The window that keyboard input goes to: the focus of the foreground thread, else its
// active window.
HWND KeyboardTarget() {
  const GUITHREADINFO info = ForegroundThreadInfo();
  if (info.hwndFocus) return info.hwndFocus;
  return info.hwndActive ? info.hwndActive : GetForegroundWindow();
}

// Sends a batch of input meant for target's thread, the last input (a release) marked, and
// waits until that thread took the release and then handled what the batch led to (see
// WaitUntilHandled).
void SendAndWait(std::vector<INPUT> inputs, HWND target, const std::string& what) {
  QueueWatch watch(GetWindowThreadProcessId(target, nullptr));
  INPUT& last = inputs.back();
  (last.type == INPUT_MOUSE ? last.mi.dwExtraInfo : last.ki.dwExtraInfo) = watch.InputMark();
  SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
  if (!watch.WaitForInput())
    ADD_FAILURE() << what << " did not reach " << Describe(target) << " within "
                  << kInputTimeoutMs << " ms";
  else if (!watch.WaitForQueue())
    ADD_FAILURE() << Describe(target) << " did not handle " << what << " within "
                  << kInputTimeoutMs << " ms";
}

void PostAndWait(HWND window, const std::vector<PostedMessage>& input, const std::string& what) {
  const std::string target = Describe(window);  // the input may destroy the window
  if (!PostAndWaitUntilHandled(window, input))
    ADD_FAILURE() << target << " did not handle " << what << " within " << kInputTimeoutMs
                  << " ms";
}

// A button that an earlier test left pressed is released first, where the pointer is.
void ReleaseButtonsLeftPressed() {
  if (GetAsyncKeyState(VK_LBUTTON) >= 0 && GetAsyncKeyState(VK_RBUTTON) >= 0) return;
  INPUT release[2] = {};
  release[0].type = release[1].type = INPUT_MOUSE;
  release[0].mi.dwFlags = MOUSEEVENTF_LEFTUP;
  release[1].mi.dwFlags = MOUSEEVENTF_RIGHTUP;
  SendInput(2, release, sizeof(INPUT));
}

void ClickTimes(int x, int y, int count, bool rightButton) {
  ReleaseButtonsLeftPressed();
  const std::string what = std::string(count == 2 ? "the double click" : "the click") + " at " +
                           std::to_string(x) + "," + std::to_string(y);
  SendAndWait(Clicks(x, y, count, rightButton), MouseTarget(x, y), what);
}

}  // namespace

void TypeText(HWND window, const std::string& text) {
  std::vector<PostedMessage> input;
  for (unsigned char c : text) input.push_back({WM_CHAR, c, 1});
  PostAndWait(window, input, "the typed text");
}

void PressKey(HWND window, WORD virtualKey) {
  const LPARAM scan = static_cast<LPARAM>(MapVirtualKeyA(virtualKey, MAPVK_VK_TO_VSC)) << 16;
  PostAndWait(window,
              {{WM_KEYDOWN, virtualKey, 1 | scan},
               {WM_KEYUP, virtualKey, static_cast<LPARAM>(1 | scan | (3u << 30))}},
              "the key " + std::to_string(virtualKey));
}

void SendKey(WORD virtualKey, bool withShift, bool withControl) {
  std::vector<INPUT> inputs;
  if (withShift) inputs.push_back(KeyInput(VK_SHIFT, false));
  if (withControl) inputs.push_back(KeyInput(VK_CONTROL, false));
  inputs.push_back(KeyInput(virtualKey, false));
  inputs.push_back(KeyInput(virtualKey, true));
  if (withControl) inputs.push_back(KeyInput(VK_CONTROL, true));
  if (withShift) inputs.push_back(KeyInput(VK_SHIFT, true));
  SendAndWait(inputs, KeyboardTarget(), "the key " + std::to_string(virtualKey));
}

void ClickAt(int x, int y, bool rightButton) { ClickTimes(x, y, 1, rightButton); }

void DoubleClickAt(int x, int y) { ClickTimes(x, y, 2, false); }

bool BringToFront(HWND window) {
  HWND top = GetAncestor(window, GA_ROOT);
  return WaitUntil(
      [&] {
        if (GetForegroundWindow() == top) return true;
        SetForegroundWindow(top);
        SetWindowPos(top, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        return GetForegroundWindow() == top;
      },
      2000, 50);
}

void ClickWindow(HWND window, bool rightButton) {
  BringToFront(window);
  RECT rect = {};
  GetWindowRect(window, &rect);
  ClickAt((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2, rightButton);
}

void PressButton(HWND button) { PostAndWait(button, {{BM_CLICK, 0, 0}}, "the click"); }

}  // namespace wt
