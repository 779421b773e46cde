// Driving the results grid of pelvorin.exe from the test process as a user would: where its
// cells lie on the screen (from the grid's font, which this process can measure the same way),
// clicks on them with or without Ctrl, the popup menu opened with the mouse or the keyboard,
// and the clipboard's text read back.
#pragma once

#include <windows.h>

#include <string>

namespace admin_test {

// The columns as the grid shows them, left to right.
enum GridColumnIndex { kUserName, kAppMaker, kAppName, kVersion, kVerification, kAppPath };

class GridDriver {
public:
  GridDriver(DWORD processId, HWND grid);

  // The screen point in the middle of a cell; row 0 is the first row below the titles.
  POINT CellCentre(int row, int column) const;
  // A press and release of a mouse button on a cell, with Ctrl held when asked.
  void ClickCell(int row, int column, bool withControl = false) const;
  // A right click on a cell; the popup menu window once it is up and takes keys, or null.
  HWND RightClickCell(int row, int column) const;
  // Whether the grid (or its cell editor) has the keyboard focus now; polled for a while.
  bool HasKeyboardFocus() const;
  bool WaitForKeyboardFocus() const;
  // The menu opened from the keyboard, the menu key or Shift+F10, once the grid has the focus.
  HWND OpenMenuFromKeyboard(bool shiftF10 = false) const;
  // How many whole rows the grid's client area holds below the titles.
  int WholeRows() const;
  // The row whose indicator cell shows the current-row mark, read from the screen's pixels
  // among the first rows rows; -1 when none or more than one shows it.
  int IndicatorRow(int rows) const;
  // The popup menu window of the program while it is on the screen, or null.
  HWND ShownMenu() const;

private:
  HWND WaitForMenu() const;

  DWORD processId_;
  HWND grid_;
  int rowHeight_ = 0;
  int columnLeft_[7] = {};  // left edge of each column and the right end of the last
};

// Types lower-case letters and digits on the keyboard, one key each (SendInput).
void TypeKeys(const std::string& text);
// The clipboard's CF_TEXT, or a note when the clipboard cannot be opened.
std::string ClipboardText();
// Replaces the clipboard's contents by text.
bool SetClipboardText(const std::string& text);

}  // namespace admin_test
