/*
 * Finds, reads and answers the dialog-class message boxes of a program under test.
 * WaitForMessageBox polls the process's shown top windows through ReadMessageBox, which sorts a
 * box's children into button captions, an icon flag and the message text. ClickMessageBoxButton
 * matches a caption with its '&' removed and hands the button's control id to AnswerMessageBox,
 * which posts the click and waits until the program's queue is idle.
 */
#include "tests/wine/harness/MessageBoxDriver.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/wine/harness/QueueMark.h"
#include "tests/wine/harness/Wait.h"
#include "tests/wine/harness/WindowFinder.h"

namespace wt {

namespace {

std::string WithoutAccelerator(std::string text) {
  text.erase(std::remove(text.begin(), text.end(), '&'), text.end());
  return text;
}

bool ShowsIcon(HWND window) {
  return (GetWindowLongA(window, GWL_STYLE) & SS_TYPEMASK) == SS_ICON;
}

}  // namespace

MessageBoxContent ReadMessageBox(HWND box) {
  MessageBoxContent content;
  content.Box = box;
  content.Caption = StoredText(box);
  for (HWND child : Children(box)) {
    const std::string kind = ClassName(child);
    if (kind == "Button") {
      content.Buttons.push_back(StoredText(child));
    } else if (kind == "Static") {
      // A static whose style type is SS_ICON holds no message, so it only sets HasIcon.
      if (ShowsIcon(child)) {
        content.HasIcon = true;
        continue;
      }
      const std::string text = StoredText(child);
      // The longest static text wins, so a shorter label never replaces the message; on equal
      // length the first one read stays.
      if (text.size() > content.Text.size()) content.Text = text;
    }
  }
  return content;
}

MessageBoxContent WaitForMessageBox(DWORD processId, DWORD timeoutMs) {
  // The dialog exists before its caption and buttons are set: wait until it is shown whole.
  MessageBoxContent content;
  WaitUntil(
      [&] {
        for (HWND window : TopWindows(processId)) {
          if (ClassName(window) != "#32770" || !IsShown(window)) continue;
          content = ReadMessageBox(window);
          // A box read before its buttons exist is passed over, and WaitUntil tries again.
          if (!content.Buttons.empty()) return true;
        }
        return false;
      },
      timeoutMs);
  // After a timeout the last read may hold a box without buttons, so an empty result with a null
  // Box goes back instead.
  return content.Buttons.empty() ? MessageBoxContent{} : content;
}

void AnswerMessageBox(HWND box, int commandId) {
  // The same WM_COMMAND with BN_CLICKED that a button sends its dialog, with no control handle in
  // lParam.
  EXPECT_TRUE(PostAndWaitUntilHandled(box, {{WM_COMMAND, MAKEWPARAM(commandId, BN_CLICKED), 0}}))
      << "the program did not take the answer " << commandId << " within " << kInputTimeoutMs
      << " ms";
}

bool ClickMessageBoxButton(HWND box, const std::string& text) {
  for (HWND child : Children(box)) {
    if (ClassName(child) == "Button" && WithoutAccelerator(StoredText(child)) == text) {
      AnswerMessageBox(box, GetDlgCtrlID(child));
      return true;
    }
  }
  return false;
}

}  // namespace wt
