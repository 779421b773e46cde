// See GridDriver.h. The geometry follows the grid's own: an indicator column 11 pixels wide,
// a one-pixel line after every column and row, rows (and the title row) as high as the font's
// character cell plus a margin of two pixels above and below, UserName as wide as sixteen
// average characters (or its title) plus the margins, the other columns 64 pixels. The font is
// the main window's: MS Sans Serif, character height 13, as this prefix maps it.
#include "tests/wine/admin/commands/GridDriver.h"

#include <algorithm>
#include <cctype>

#include "tests/wine/harness/Driver.h"

namespace admin_test {

namespace {

constexpr int kIndicatorWidth = 11;
constexpr int kLine = 1;
constexpr int kCellMargin = 2;
constexpr int kUserNameCharacters = 16;
constexpr int kColumnWidth = 64;

struct FontMetrics {
  int height = 0;
  int averageWidth = 0;
  int userNameTitleWidth = 0;
};

FontMetrics MeasureGridFont() {
  HFONT font = CreateFontA(-13, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                           OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                           DEFAULT_PITCH | FF_DONTCARE, "MS Sans Serif");
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = SelectObject(dc, font);
  TEXTMETRICA metrics{};
  GetTextMetricsA(dc, &metrics);
  SIZE title{};
  GetTextExtentPoint32A(dc, "UserName", 8, &title);
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  DeleteObject(font);
  return {metrics.tmHeight, std::max<int>(1, metrics.tmAveCharWidth), title.cx};
}

INPUT ControlKey(bool up) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = VK_CONTROL;
  input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
  return input;
}

INPUT LeftButton(bool up) {
  INPUT input{};
  input.type = INPUT_MOUSE;
  input.mi.dwFlags = up ? MOUSEEVENTF_LEFTUP : MOUSEEVENTF_LEFTDOWN;
  return input;
}

// Ctrl down, the press and release, Ctrl up as one batch, with the pointer already in place:
// the display server's own events (the pointer's move) then cannot come between them and
// reset the key state that the press carries.
void ControlClickAt(int x, int y) {
  SetCursorPos(x, y);
  wt::WaitUntil(
      [&] {
        POINT cursor{};
        return GetCursorPos(&cursor) && cursor.x == x && cursor.y == y;
      },
      500, 10);
  Sleep(50);
  INPUT inputs[4] = {ControlKey(false), LeftButton(false), LeftButton(true), ControlKey(true)};
  SendInput(4, inputs, sizeof(INPUT));
}

}  // namespace

GridDriver::GridDriver(DWORD processId, HWND grid) : processId_(processId), grid_(grid) {
  const FontMetrics font = MeasureGridFont();
  rowHeight_ = font.height + 2 * kCellMargin + kLine;
  const int userNameWidth =
      std::max(kUserNameCharacters * font.averageWidth, font.userNameTitleWidth) + 2 * kCellMargin;
  columnLeft_[0] = kIndicatorWidth + kLine;
  for (int c = 0; c < 6; ++c)
    columnLeft_[c + 1] = columnLeft_[c] + (c == 0 ? userNameWidth : kColumnWidth) + kLine;
}

POINT GridDriver::CellCentre(int row, int column) const {
  const RECT client = wt::ClientRectOnScreen(grid_);
  const int titleHeight = rowHeight_;
  return {client.left + (columnLeft_[column] + columnLeft_[column + 1] - kLine) / 2,
          client.top + titleHeight + row * rowHeight_ + (rowHeight_ - kLine) / 2};
}

void GridDriver::ClickCell(int row, int column, bool withControl) const {
  const POINT at = CellCentre(row, column);
  if (withControl)
    ControlClickAt(at.x, at.y);
  else
    wt::ClickAt(at.x, at.y);
  Sleep(150);  // the program takes the press before the next input arrives
}

HWND GridDriver::RightClickCell(int row, int column) const {
  const POINT at = CellCentre(row, column);
  wt::ClickAt(at.x, at.y, /*rightButton=*/true);
  return WaitForMenu();
}

bool GridDriver::HasKeyboardFocus() const {
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  return GetGUIThreadInfo(GetWindowThreadProcessId(grid_, nullptr), &info) &&
         (info.hwndFocus == grid_ || IsChild(grid_, info.hwndFocus));
}

bool GridDriver::WaitForKeyboardFocus() const {
  return wt::WaitUntil([&] { return HasKeyboardFocus(); }, 5000);
}

HWND GridDriver::OpenMenuFromKeyboard(bool shiftF10) const {
  // After a message box or the progress window the focus comes back a moment later.
  if (!WaitForKeyboardFocus()) return nullptr;
  // Under Wine on a display without a window manager, a key sent within a moment of the
  // progress window's hiding (or a message box's closing) is sometimes lost, though the focus
  // is already back: the display server's late focus events for the closed window.
  Sleep(300);
  if (shiftF10)
    wt::SendKey(VK_F10, /*withShift=*/true);
  else
    wt::SendKey(VK_APPS);
  return WaitForMenu();
}

int GridDriver::WholeRows() const {
  const RECT client = wt::ClientRectOnScreen(grid_);
  return (client.bottom - client.top - rowHeight_) / rowHeight_;
}

int GridDriver::IndicatorRow(int rows) const {
  const RECT client = wt::ClientRectOnScreen(grid_);
  HDC screen = GetDC(nullptr);
  int found = -1;
  for (int row = 0; row < rows; ++row) {
    const int top = client.top + rowHeight_ * (row + 1);
    int dark = 0;
    for (int y = top; y < top + rowHeight_ - kLine; ++y)
      for (int x = client.left; x < client.left + kIndicatorWidth; ++x) {
        const COLORREF pixel = GetPixel(screen, x, y);
        if (pixel != CLR_INVALID && GetRValue(pixel) + GetGValue(pixel) + GetBValue(pixel) < 150)
          ++dark;
      }
    if (dark > 3) {
      if (found >= 0) {
        found = -1;
        break;
      }
      found = row;
    }
  }
  ReleaseDC(nullptr, screen);
  return found;
}

HWND GridDriver::ShownMenu() const {
  for (HWND window : wt::TopWindows(processId_))
    if (wt::ClassName(window) == "#32768" && wt::IsShown(window)) return window;
  return nullptr;
}

HWND GridDriver::WaitForMenu() const {
  HWND menu = nullptr;
  wt::WaitUntil([&] { return (menu = ShownMenu()) != nullptr; }, 5000);
  if (menu) Sleep(300);  // the menu takes the keyboard once its loop runs
  return menu;
}

void TypeKeys(const std::string& text) {
  for (const char c : text) {
    wt::SendKey(static_cast<WORD>(std::toupper(static_cast<unsigned char>(c))));
    Sleep(20);
  }
  Sleep(150);  // the program takes the keys before the next input arrives
}

std::string ClipboardText() {
  std::string text;
  if (!OpenClipboard(nullptr)) return "(cannot open the clipboard)";
  if (HANDLE data = GetClipboardData(CF_TEXT)) {
    if (const char* bytes = static_cast<const char*>(GlobalLock(data))) text = bytes;
    GlobalUnlock(data);
  }
  CloseClipboard();
  return text;
}

bool SetClipboardText(const std::string& text) {
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
  if (!memory) return false;
  char* bytes = static_cast<char*>(GlobalLock(memory));
  std::copy(text.begin(), text.end(), bytes);
  bytes[text.size()] = '\0';
  GlobalUnlock(memory);
  if (!OpenClipboard(nullptr)) {
    GlobalFree(memory);
    return false;
  }
  EmptyClipboard();
  const bool placed = SetClipboardData(CF_TEXT, memory) != nullptr;
  if (!placed) GlobalFree(memory);
  CloseClipboard();
  return placed;
}

}  // namespace admin_test
