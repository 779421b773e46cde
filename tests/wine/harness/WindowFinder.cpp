/*
 * Enumeration callbacks append windows to a vector passed through LPARAM: top-level windows
 * filtered by owning process, or all descendants of a parent. Matching uses stored caption and
 * class, and the Wait variants repeat the search through WaitUntil until a match or timeout,
 * giving null otherwise.
 */
#include "tests/wine/harness/WindowFinder.h"

#include <algorithm>

#include "tests/wine/harness/Wait.h"

namespace wt {

namespace {

// Carries the wanted process id and the windows found into CollectTop through EnumWindows' LPARAM.
struct TopSearch {
  DWORD processId;
  std::vector<HWND> found;
};

BOOL CALLBACK CollectTop(HWND window, LPARAM param) {
  auto* search = reinterpret_cast<TopSearch*>(param);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  if (owner == search->processId) search->found.push_back(window);
  // Returning TRUE keeps the enumeration going over every window.
  return TRUE;
}

BOOL CALLBACK CollectChild(HWND window, LPARAM param) {
  reinterpret_cast<std::vector<HWND>*>(param)->push_back(window);
  return TRUE;
}

bool Matches(HWND window, const std::string& caption, const std::string& className) {
  // An empty filter matches anything; texts come from StoredText, so no message is sent to the
  // window.
  return (caption.empty() || StoredText(window) == caption) &&
         (className.empty() || ClassName(window) == className);
}

}  // namespace

std::vector<HWND> TopWindows(DWORD processId) {
  TopSearch search{processId, {}};
  EnumWindows(CollectTop, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

HWND WaitForTopWindow(DWORD processId, const std::string& caption, const std::string& className,
                      DWORD timeoutMs) {
  HWND match = nullptr;
  WaitUntil(
      [&] {
        for (HWND window : TopWindows(processId))
          if (Matches(window, caption, className)) return (match = window) != nullptr;
        return false;
      },
      timeoutMs);
  return match;
}

std::vector<HWND> Children(HWND parent) {
  std::vector<HWND> found;
  EnumChildWindows(parent, CollectChild, reinterpret_cast<LPARAM>(&found));
  return found;
}

HWND FindChild(HWND parent, const std::string& className, const std::string& text) {
  for (HWND child : Children(parent))
    if (Matches(child, text, className)) return child;
  return nullptr;
}

HWND WaitForChild(HWND parent, const std::string& className, const std::string& text,
                  DWORD timeoutMs) {
  HWND match = nullptr;
  WaitUntil([&] { return (match = FindChild(parent, className, text)) != nullptr; }, timeoutMs);
  return match;
}

std::string StoredText(HWND window) {
  char text[4096] = {};
  GetWindowTextA(window, text, sizeof text);
  return text;
}

std::string Text(HWND window, DWORD timeoutMs) {
  std::string text(65536, '\0');
  DWORD_PTR length = 0;
  // The timeout and SMTO_ABORTIFHUNG keep a window that answers no messages from blocking the
  // test; on failure the stored text is returned instead.
  if (!SendMessageTimeoutA(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()),
                           SMTO_ABORTIFHUNG | SMTO_BLOCK, timeoutMs, &length))
    return StoredText(window);
  // length is the count of characters copied; clamping keeps the resize within the buffer.
  text.resize(std::min<size_t>(length, text.size()));
  return text;
}

std::string ClassName(HWND window) {
  char name[256] = {};
  GetClassNameA(window, name, sizeof name);
  return name;
}

bool IsShown(HWND window) { return IsWindowVisible(window) != 0; }

RECT WindowRect(HWND window) {
  RECT rect = {};
  GetWindowRect(window, &rect);
  return rect;
}

RECT ClientRectOnScreen(HWND window) {
  RECT rect = {};
  GetClientRect(window, &rect);
  POINT origin = {0, 0};
  ClientToScreen(window, &origin);
  // Client coordinates start at 0,0, so shifting by the origin's screen position gives the screen
  // rectangle.
  OffsetRect(&rect, origin.x, origin.y);
  return rect;
}

RECT RectInParent(HWND child) {
  RECT rect = WindowRect(child);
  // A RECT is two POINTs, so one call maps both corners from screen to the parent's client
  // coordinates.
  MapWindowPoints(HWND_DESKTOP, GetParent(child), reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

}  // namespace wt
