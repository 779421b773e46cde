// Finding and reading the windows of a program under test. Two ways to read a text:
// StoredText (GetWindowTextA) answers for another process's window from the text the window
// manager stored for it (a caption, a label's text) without sending a message, so it works on
// the scanner, which runs no message loop; Text asks the window itself (WM_GETTEXT, bounded),
// which an edit box needs, and falls back to the stored text when the window does not answer.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace wt {

// The visible and hidden top-level windows of a process, in z-order.
std::vector<HWND> TopWindows(DWORD processId);
// The first top-level window of the process whose caption and class equal the given ones (an
// empty text matches any), polled until timeoutMs pass; null when none appeared.
HWND WaitForTopWindow(DWORD processId, const std::string& caption, const std::string& className,
                      DWORD timeoutMs = 10000);

// All descendants of a window, depth first, in z-order.
std::vector<HWND> Children(HWND parent);
// The first descendant whose class and stored text equal the given ones (empty matches any).
HWND FindChild(HWND parent, const std::string& className, const std::string& text);
// FindChild, polled until timeoutMs pass (a program creates its controls after its window).
HWND WaitForChild(HWND parent, const std::string& className, const std::string& text,
                  DWORD timeoutMs = 10000);

std::string StoredText(HWND window);
std::string Text(HWND window, DWORD timeoutMs = 2000);
std::string ClassName(HWND window);
bool IsShown(HWND window);

// Geometry in screen coordinates.
RECT WindowRect(HWND window);
// The client area's place on the screen and its size.
RECT ClientRectOnScreen(HWND window);
// A child's rectangle relative to its parent's client area.
RECT RectInParent(HWND child);

}  // namespace wt
