// The grid's test host: its window, the results table it shows and the input it sends.
#include "tests/wine/grid/GridHost.h"

#include <sqlite3.h>

#include <gtest/gtest.h>

#include "tests/wine/harness/Driver.h"

#include <stdexcept>

namespace gridtest {

namespace {

// kHostClass is registered once per process by the constructor. kGridId is the grid's child-window
// ID, which HostProc uses to look the grid up.
constexpr char kHostClass[] = "VtGridTestHost";
constexpr int kGridId = 100;

// Holds one SQLite connection for a scope. Exec turns any failure into std::runtime_error carrying
// SQLite's message, or "?" when there is none, and frees that message before throwing.
struct Connection {
  explicit Connection(const std::string& path) {
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) throw std::runtime_error(sqlite3_errmsg(db));
  }
  ~Connection() { sqlite3_close(db); }
  void Exec(const std::string& sql) {
    char* error = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
      std::string text = error ? error : "?";
      sqlite3_free(error);
      throw std::runtime_error(text);
    }
  }
  sqlite3* db = nullptr;
};

// On WM_SIZE, the low and high words of lParam are the new client width and height, so the grid is
// stretched to cover the whole client area. Every other message gets default handling.
LRESULT CALLBACK HostProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_SIZE) {
    HWND grid = GetDlgItem(window, kGridId);
    if (grid) MoveWindow(grid, 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
    return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

INPUT KeyInput(WORD key, bool up) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = key;
  input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
  return input;
}

// With MOUSEEVENTF_ABSOLUTE, the pixel is scaled to SendInput's 0..65535 range, rounded by the
// half-width term. For example, on a 1024-wide screen x=0 gives 0, x=512 gives 32800 and x=1023
// gives 65535. Without that flag, dx and dy stay 0, so button events leave the pointer where it
// is.
INPUT MouseInput(DWORD flags, POINT at = {}) {
  INPUT input{};
  input.type = INPUT_MOUSE;
  input.mi.dwFlags = flags;
  if (flags & MOUSEEVENTF_ABSOLUTE) {
    const int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
    input.mi.dx = (at.x * 65535 + width / 2) / (width - 1);
    input.mi.dy = (at.y * 65535 + height / 2) / (height - 1);
  }
  return input;
}

// All events go in one SendInput call, so they are queued in order with no other input between
// them.
void Send(std::vector<INPUT> inputs) {
  SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

}  // namespace

// The old file is deleted first, so each call starts empty. The recursive CTE counts i from 1 to
// rows. For example, row 8 gets PC1, Maker3, App8, 1.8, C:\App8.exe and Verification -1, so
// Verification cycles through -1..2. A rows value of 0 or less still yields one row, because the
// anchor SELECT 1 always runs.
void MakeResultsDb(const std::string& folder, long long rows) {
  wt::MakeFolders(folder);
  const std::string path = folder + "\\Results.db";
  DeleteFileA(path.c_str());
  Connection c(path);
  c.Exec("CREATE TABLE Results (UserName VARCHAR(16), AppMaker VARCHAR(32), AppName VARCHAR(32), "
         "Version VARCHAR(6), AppPath VARCHAR(255), Verification SMALLINT)");
  c.Exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
         std::to_string(rows) +
         ") INSERT INTO Results SELECT 'PC' || (i % 7), 'Maker' || (i % 5), 'App' || i, "
         "'1.' || (i % 10), 'C:\\App' || i || '.exe', i % 4 - 1 FROM n");
}

std::string QueryValue(const std::string& dbPath, const std::string& sql) {
  Connection c(dbPath);
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(c.db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK)
    throw std::runtime_error(sqlite3_errmsg(c.db));
  std::string value = "<none>";
  if (sqlite3_step(stmt) == SQLITE_ROW) {
    const auto* text = sqlite3_column_text(stmt, 0);
    value = text ? reinterpret_cast<const char*>(text) : "<null>";
  }
  sqlite3_finalize(stmt);
  return value;
}

GridHost::GridHost(const std::string& dbPath, int width, int height) : dbPath_(dbPath) {
  // The function-local static registers the class once per process, however many hosts are built.
  // A second RegisterClassA with the same name would fail.
  static const bool registered = [] {
    WNDCLASSA wc{};
    wc.lpfnWndProc = HostProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = kHostClass;
    return RegisterClassA(&wc) != 0;
  }();
  (void)registered;

  // The database, the opened table and the source are built in order, each from the one before it,
  // so the source exists before the grid is handed it.
  database_ = std::make_unique<Database>(dbPath, codec_);
  table_ = std::make_unique<TTable>(*database_);
  table_->Open();
  source_ = std::make_unique<ResultsGridSource>(*table_);

  // AdjustWindowRect adds the frame and caption, so the client area, and with it the grid, is
  // width by height.
  RECT frame{0, 0, width, height};
  AdjustWindowRect(&frame, WS_OVERLAPPEDWINDOW, FALSE);
  window = CreateWindowExA(0, kHostClass, "Grid Test Host", WS_OVERLAPPEDWINDOW, 40, 40,
                           frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr,
                           GetModuleHandleA(nullptr), nullptr);
  font_ = CreateFontA(-13, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                      OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                      DEFAULT_PITCH | FF_DONTCARE, "MS Sans Serif");
  RECT client;
  GetClientRect(window, &client);
  grid.Create(window, kGridId, client);
  SendMessageA(grid.Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(font_), TRUE);
  grid.SetDataSource(source_.get());
  grid.SetColumns({{"UserName", "UserName", 0}, {"AppMaker", "AppMaker", 64},
                   {"AppName", "AppName", 64}, {"Version", "Version", 64},
                   {"Verification", "Verification", 64}, {"AppPath", "AppPath", 64}});
  // The handlers only record: each title click's column, the selection at each popup and each
  // error's text, for the test to check afterwards.
  grid.OnTitleClick = [this](int column) { titleClicks.push_back(column); };
  grid.OnPopup = [this](POINT) { selectionAtPopup.push_back(Selection()); };
  grid.OnError = [this](const std::exception& e) { errors.push_back(e.what()); };
  // Showing, raising and focusing the window lets SendInput keys reach the grid. Pump(300) then
  // lets the first paint and activation run.
  ShowWindow(window, SW_SHOW);
  SetForegroundWindow(window);
  SetFocus(grid.Handle());
  UpdateWindow(window);
  Pump(300);
}

// The source is detached before the window is destroyed, and the window is destroyed before the
// source, table and database are freed in reverse order of creation, so the grid never reads freed
// objects. The font is deleted only after the window that used it is gone.
GridHost::~GridHost() {
  grid.SetDataSource(nullptr);
  DestroyWindow(window);
  source_.reset();
  table_.reset();
  database_.reset();
  if (font_) DeleteObject(font_);
  Pump(50);
}

// The queue is drained before each time check, so even Pump(0) dispatches what is queued once. The
// loop returns just after finding the queue empty past the deadline, and Sleep(5) keeps the wait
// from spinning.
void GridHost::Pump(DWORD ms) {
  const ULONGLONG end = GetTickCount64() + ms;
  MSG message;
  for (;;) {
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageA(&message);
    }
    if (GetTickCount64() >= end) return;
    Sleep(5);
  }
}

// CellRect is in grid client coordinates, and its middle is converted to screen coordinates
// because absolute SendInput positions are screen-based. The middle rounds down: left 10 and right
// 75 give x 42.
POINT GridHost::CellCenter(int visibleRow, int column) const {
  const RECT cell = grid.CellRect(visibleRow, column);
  POINT at{(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2};
  ClientToScreen(grid.Handle(), &at);
  return at;
}

// The Ctrl press and release wrap the move and both button events in one batch, so the grid sees
// Ctrl held during the click.
void GridHost::Click(int visibleRow, int column, bool right, bool ctrl) {
  const POINT at = CellCenter(visibleRow, column);
  std::vector<INPUT> inputs;
  if (ctrl) inputs.push_back(KeyInput(VK_CONTROL, false));
  inputs.push_back(MouseInput(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, at));
  inputs.push_back(MouseInput(right ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_LEFTDOWN));
  inputs.push_back(MouseInput(right ? MOUSEEVENTF_RIGHTUP : MOUSEEVENTF_LEFTUP));
  if (ctrl) inputs.push_back(KeyInput(VK_CONTROL, true));
  Send(inputs);
  Pump();
}

void GridHost::Key(WORD virtualKey, bool shift, bool ctrl) {
  wt::SendKey(virtualKey, shift, ctrl);
  Pump();
}

// The 60 ms pauses after the press and after the midpoint move let the grid handle a move with the
// button held. For example, going from (100,50) to (300,150) passes through (200,100).
void GridHost::Drag(POINT from, POINT to) {
  Send({MouseInput(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, from), MouseInput(MOUSEEVENTF_LEFTDOWN)});
  Pump(60);
  POINT middle{(from.x + to.x) / 2, (from.y + to.y) / 2};
  Send({MouseInput(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, middle)});
  Pump(60);
  Send({MouseInput(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, to), MouseInput(MOUSEEVENTF_LEFTUP)});
  Pump();
}

// Returns the grid's first child of class "Edit", or null when there is none.
HWND GridHost::Editor() const { return FindWindowExA(grid.Handle(), nullptr, "Edit", nullptr); }

// Pump(100) lets pending paints land before the capture. A failed save is recorded as a non-fatal
// failure, and the path is returned anyway.
std::string GridHost::Screenshot(const std::string& name) {
  Pump(100);
  const std::string folder = wt::OwnFolder() + "\\screenshots";
  wt::MakeFolders(folder);
  const std::string path = folder + "\\" + name + ".png";
  EXPECT_TRUE(wt::SaveScreenshot(path, wt::WindowRect(window))) << path;
  return path;
}

}  // namespace gridtest
