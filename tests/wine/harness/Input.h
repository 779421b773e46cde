// Keyboard and mouse input for a program under test. Keys go to a window as posted messages
// (no focus needed); mouse clicks go through SendInput at screen places, as a user's would.
// Each function returns once the target window's thread has handled its input and what its
// handlers posted to that thread in turn (a refresh, a menu's follow-up), or is handling it in
// a nested loop that the input opened (a message box, a popup menu): see WaitUntilHandled in
// QueueMark.h. Not waited for: timers, and work that the program hands to other threads.
// Input that the program does not take within kInputTimeoutMs fails the calling test. Input
// for a window of the calling thread is not waited for: only the caller's own loop can
// handle it.
#pragma once

#include <windows.h>

#include <string>

namespace wt {

// Posts WM_CHAR for each character of text to the window (an edit box, for instance).
void TypeText(HWND window, const std::string& text);
// Posts WM_KEYDOWN and WM_KEYUP of a virtual key (VK_RETURN, VK_DELETE, VK_TAB, ...).
void PressKey(HWND window, WORD virtualKey);
// Presses a key on the keyboard (SendInput): it reaches the window that has the focus.
void SendKey(WORD virtualKey, bool withShift = false, bool withControl = false);
// Moves the mouse to the screen place and clicks the left (or right) button there. A button
// that an earlier test left pressed is released first.
void ClickAt(int x, int y, bool rightButton = false);
// Two clicks of the left button at the place, sent together so that they make a double click
// however slowly the program takes them.
void DoubleClickAt(int x, int y);
// Brings the top-level window that holds window to the front and waits (bounded) until it is
// the foreground window; false when it did not get there.
bool BringToFront(HWND window);
// Clicks the centre of a window or control, after bringing its window to the front.
void ClickWindow(HWND window, bool rightButton = false);
// Posts BM_CLICK to a button, as clicking it would.
void PressButton(HWND button);

}  // namespace wt
