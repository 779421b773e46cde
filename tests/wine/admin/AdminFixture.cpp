// The shared fixture of the administration program's tests.
#include "tests/wine/admin/AdminFixture.h"

#include <sqlite3.h>

#include "common/MemoryStream.h"
#include "common/ResultsFile.h"

namespace admin_test {

namespace {

constexpr const char* kCreateTable =
    "CREATE TABLE Results (UserName VARCHAR(16), AppMaker VARCHAR(32), AppName VARCHAR(32), "
    "Version VARCHAR(6), AppPath VARCHAR(255), Verification SMALLINT)";

// Opens the database for one scope and closes it on destruction. sqlite3_open_v2 can hand back a
// handle even when it fails, and the destructor still closes that handle; closing a null handle is
// a no-op.
struct Connection {
  sqlite3* db = nullptr;
  explicit Connection(const std::string& path, int flags) {
    EXPECT_EQ(sqlite3_open_v2(path.c_str(), &db, flags, nullptr), SQLITE_OK) << path;
    // A read or write that meets the program's lock waits for it, as the program's own do.
    sqlite3_busy_timeout(db, 5000);
  }
  ~Connection() { sqlite3_close(db); }
};

// A NULL column gives a null pointer from sqlite3_column_text, which is read back as an empty
// string.
std::string Column(sqlite3_stmt* stmt, int index) {
  const unsigned char* text = sqlite3_column_text(stmt, index);
  return text ? reinterpret_cast<const char*>(text) : "";
}

}  // namespace

// The inner block closes the creating connection before AppendResultsRows opens its own. If the
// table cannot be made, the ASSERT returns and no rows are added.
void MakeResultsTable(const std::string& folder, const std::vector<Row>& rows) {
  {
    Connection connection(folder + "\\Results.db", SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    ASSERT_EQ(sqlite3_exec(connection.db, kCreateTable, nullptr, nullptr, nullptr), SQLITE_OK);
  }
  AppendResultsRows(folder, rows);
}

void AppendResultsRows(const std::string& folder, const std::vector<Row>& rows) {
  // Opened without SQLITE_OPEN_CREATE, so the database must already exist and hold the table.
  Connection connection(folder + "\\Results.db", SQLITE_OPEN_READWRITE);
  sqlite3_stmt* insert = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(connection.db,
                               "INSERT INTO Results (UserName, AppMaker, AppName, Version, "
                               "AppPath, Verification) VALUES (?,?,?,?,?,?)",
                               -1, &insert, nullptr),
            SQLITE_OK);
  for (const Row& row : rows) {
    // SQLITE_TRANSIENT makes SQLite copy each string, so the bound pointers need not outlive the
    // step.
    sqlite3_bind_text(insert, 1, row.UserName.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(insert, 2, row.AppMaker.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(insert, 3, row.AppName.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(insert, 4, row.Version.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(insert, 5, row.AppPath.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int(insert, 6, row.Verification);
    EXPECT_EQ(sqlite3_step(insert), SQLITE_DONE);
    // Reset returns the statement to its start so the next row can run it again; all six
    // parameters are bound anew each time.
    sqlite3_reset(insert);
  }
  sqlite3_finalize(insert);
}

std::vector<Row> ReadResultsTable(const std::string& folder) {
  std::vector<Row> rows;
  // Opened read-only, so reading the table never creates or changes the database.
  Connection connection(folder + "\\Results.db", SQLITE_OPEN_READONLY);
  sqlite3_stmt* select = nullptr;
  EXPECT_EQ(sqlite3_prepare_v2(connection.db,
                               "SELECT UserName, AppMaker, AppName, Version, AppPath, "
                               "Verification FROM Results ORDER BY rowid",
                               -1, &select, nullptr),
            SQLITE_OK);
  // If preparing failed, select stays null and the loop is skipped, giving an empty vector;
  // finalizing a null statement does nothing.
  while (select && sqlite3_step(select) == SQLITE_ROW)
    rows.push_back({Column(select, 0), Column(select, 1), Column(select, 2), Column(select, 3),
                    Column(select, 4), sqlite3_column_int(select, 5)});
  sqlite3_finalize(select);
  return rows;
}

void WriteResultsFile(const std::string& path, const std::vector<TResultsRec>& findings) {
  MemoryStream stream;
  // The findings are serialized into memory first and then written with a single WriteFile call.
  for (const TResultsRec& finding : findings) WriteResult(stream, finding);
  ASSERT_TRUE(wt::WriteFile(path, stream.Bytes())) << path;
}

std::vector<std::string> ListBoxItems(HWND listBox) {
  // Asked in UTF-16: the list box answers another process in its own (wide) text.
  std::vector<std::string> items;
  // On error LB_GETCOUNT returns LB_ERR, which is negative, so the loop does not run.
  const LRESULT count = SendMessageW(listBox, LB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i) {
    const LRESULT length = SendMessageW(listBox, LB_GETTEXTLEN, i, 0);
    // The extra element holds the terminator that LB_GETTEXT writes after length characters.
    std::wstring wide(static_cast<size_t>(length) + 1, L'\0');
    SendMessageW(listBox, LB_GETTEXT, i, reinterpret_cast<LPARAM>(wide.data()));
    // Two bytes per UTF-16 unit covers a double-byte ANSI code page, plus one spare byte; a
    // 5-character item gets an 11-byte buffer.
    std::string text(static_cast<size_t>(length) * 2 + 1, '\0');
    // Passing the explicit length converts no terminator, so the byte count is the text length. A
    // failed conversion returns 0 and leaves an empty item.
    const int bytes = WideCharToMultiByte(CP_ACP, 0, wide.c_str(), static_cast<int>(length),
                                          text.data(), static_cast<int>(text.size()), nullptr,
                                          nullptr);
    text.resize(static_cast<size_t>(bytes));
    items.push_back(text);
  }
  return items;
}

void PrintTo(const Row& row, std::ostream* out) {
  *out << "{" << row.UserName << "|" << row.AppMaker << "|" << row.AppName << "|" << row.Version
       << "|" << row.AppPath << "|" << row.Verification << "}";
}

wt::MessageBoxContent WaitForShownMessageBox(DWORD processId, DWORD timeoutMs) {
  wt::MessageBoxContent box = wt::WaitForMessageBox(processId, timeoutMs);
  // When no box came within the timeout, the empty content is returned as it came.
  if (!box.Box) return box;
  wt::WaitUntil([&] { return IsWindowVisible(box.Box) != FALSE; }, timeoutMs);
  // The box is laid out and its unused buttons hidden before its loop takes messages.
  wt::WaitUntilHandled(box.Box, timeoutMs);
  // The texts and buttons are read only after the box is visible and idle, so they are final.
  return wt::ReadMessageBox(box.Box);
}

bool ShowsIcon(HWND messageBox) {
  // Only direct children are walked. An icon counts only when the static has the SS_ICON style, is
  // visible and actually holds an icon handle.
  for (HWND child = GetWindow(messageBox, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
    if (wt::ClassName(child) == "Static" &&
        (GetWindowLongA(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON && IsWindowVisible(child) &&
        SendMessageA(child, STM_GETICON, 0, 0) != 0)
      return true;
  return false;
}

std::vector<HWND> ChildrenOfClass(HWND parent, const std::string& className) {
  std::vector<HWND> found;
  // Direct children are returned in the order GetWindow lists them; deeper descendants are not
  // searched.
  for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
    if (wt::ClassName(child) == className) found.push_back(child);
  return found;
}

// Each test gets its own work folder named after the test, made by FreshWorkFolder.
void AdminProgram::SetUp() { folder_ = wt::FreshWorkFolder(wt::CurrentTestName()); }

// Resetting the optional destroys the process object before the next test.
void AdminProgram::TearDown() { app_.reset(); }

void AdminProgram::Start() {
  const std::string command = wt::Quoted(wt::ProgramPath("pelvorin"));
  // Without channels the program is started plainly in the work folder; otherwise it is started
  // with the given Wine debug channels switched on.
  app_.emplace(wineChannels_.empty() ? wt::Process::Start(command, folder_)
                                     : wt::StartWithWineChannels(command, folder_, wineChannels_));
  ASSERT_TRUE(app_->Started());
}

void AdminProgram::StartWithRows(const std::vector<Row>& rows) {
  MakeResultsTable(folder_, rows);
  Start();
  // The table is made before the program starts. The main window is then awaited, left to go idle
  // and brought to the front, in that order.
  ASSERT_NE(WaitForMainWindow(), nullptr);
  // The first click must not come while the window is still coming up: it was lost then.
  ASSERT_TRUE(wt::WaitUntilHandled(main_));
  ASSERT_TRUE(wt::BringToFront(main_));
}

HWND AdminProgram::WaitForMainWindow() {
  // Searches the process's top windows by caption and class, then allows up to 15000 ms for the
  // window to be shown.
  main_ = wt::WaitForTopWindow(app_->Id(), "Veltrask Administrator", "VeltraskWindow");
  EXPECT_NE(main_, nullptr);
  if (!main_) return nullptr;
  EXPECT_TRUE(wt::WaitUntil([&] { return wt::IsShown(main_); }, 15000));
  return main_;
}

void AdminProgram::CloseAndExpectExitZero() {
  ASSERT_NE(main_, nullptr);
  // SC_CLOSE is posted as a click on the frame's close box sends it, so the call returns at once
  // and WaitForExit allows 15000 ms for the end.
  PostMessageA(main_, WM_SYSCOMMAND, SC_CLOSE, 0);
  ASSERT_TRUE(app_->WaitForExit(15000));
  EXPECT_EQ(app_->ExitCode(), 0u);
}

void AdminProgram::Screenshot(const std::string& name, HWND window) {
  Sleep(300);  // let the program finish painting what it just showed
  EXPECT_TRUE(wt::SaveScreenshot(folder_ + "\\" + name + ".png", wt::WindowRect(window)));
}

HWND AdminProgram::ResultsSheet() { return wt::FindChild(main_, "VeltraskWindow", "Logged Results"); }

HWND AdminProgram::SetupSheet() { return wt::FindChild(main_, "VeltraskWindow", "Scan Setup"); }

HWND AdminProgram::ShowSetupPage() {
  HWND tabs = wt::FindChild(main_, "SysTabControl32", "");
  const RECT place = wt::WindowRect(tabs);
  // The point is 140 pixels right of and 10 below the tab control's top-left corner, on its tab
  // row, where a user would click the Scan Setup tab.
  wt::ClickAt(place.left + 140, place.top + 10);
  HWND sheet = SetupSheet();
  // Allows up to 5000 ms for the page to be shown; the handle is returned even if it never was.
  EXPECT_TRUE(wt::WaitUntil([&] { return wt::IsShown(sheet); }, 5000));
  return sheet;
}

HWND AdminProgram::Grid() { return wt::FindChild(main_, "VtDBGrid", ""); }

}  // namespace admin_test
