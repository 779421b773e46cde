#include "tests/wine/harness/Input.h"

#include <vector>

#include "tests/wine/harness/Wait.h"

namespace wt {

namespace {

INPUT KeyInput(WORD virtualKey, bool up) {
  INPUT input = {};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = virtualKey;
  input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
  return input;
}

INPUT MouseInput(DWORD flags, int x = 0, int y = 0) {
  INPUT input = {};
  input.type = INPUT_MOUSE;
  input.mi.dwFlags = flags;
  input.mi.dx = x;
  input.mi.dy = y;
  return input;
}

void MoveMouse(int x, int y) {
  // Absolute coordinates are in 0..65535 over the primary screen.
  const int width = GetSystemMetrics(SM_CXSCREEN);
  const int height = GetSystemMetrics(SM_CYSCREEN);
  INPUT move = MouseInput(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, (x * 65535 + width / 2) / (width - 1),
                          (y * 65535 + height / 2) / (height - 1));
  SendInput(1, &move, sizeof move);
}

}  // namespace

void TypeText(HWND window, const std::string& text) {
  for (unsigned char c : text) PostMessageA(window, WM_CHAR, c, 1);
}

void PressKey(HWND window, WORD virtualKey) {
  const LPARAM scan = static_cast<LPARAM>(MapVirtualKeyA(virtualKey, MAPVK_VK_TO_VSC)) << 16;
  PostMessageA(window, WM_KEYDOWN, virtualKey, 1 | scan);
  PostMessageA(window, WM_KEYUP, virtualKey, 1 | scan | (3u << 30));
}

void SendKey(WORD virtualKey, bool withShift, bool withControl) {
  std::vector<INPUT> inputs;
  if (withShift) inputs.push_back(KeyInput(VK_SHIFT, false));
  if (withControl) inputs.push_back(KeyInput(VK_CONTROL, false));
  inputs.push_back(KeyInput(virtualKey, false));
  inputs.push_back(KeyInput(virtualKey, true));
  if (withControl) inputs.push_back(KeyInput(VK_CONTROL, true));
  if (withShift) inputs.push_back(KeyInput(VK_SHIFT, true));
  SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

void ClickAt(int x, int y, bool rightButton) {
  MoveMouse(x, y);
  // The pointer reaches its place through the display server; the click waits for it.
  WaitUntil(
      [&] {
        POINT cursor = {};
        return GetCursorPos(&cursor) && cursor.x == x && cursor.y == y;
      },
      500, 10);
  Sleep(30);
  if (GetAsyncKeyState(VK_LBUTTON) < 0 || GetAsyncKeyState(VK_RBUTTON) < 0) {
    INPUT release[2] = {MouseInput(MOUSEEVENTF_LEFTUP), MouseInput(MOUSEEVENTF_RIGHTUP)};
    SendInput(2, release, sizeof(INPUT));
  }
  INPUT clicks[2] = {
      MouseInput(rightButton ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_LEFTDOWN),
      MouseInput(rightButton ? MOUSEEVENTF_RIGHTUP : MOUSEEVENTF_LEFTUP)};
  SendInput(2, clicks, sizeof(INPUT));
}

void DoubleClickAt(int x, int y) {
  ClickAt(x, y);
  ClickAt(x, y);
}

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

void PressButton(HWND button) { PostMessageA(button, BM_CLICK, 0, 0); }

}  // namespace wt
