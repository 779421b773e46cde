// The results page's tool buttons clicked with the mouse, the export checked byte for byte and
// read back by Python's csv module (started from here as a Unix program), and the export while
// this process holds datadump.csv open without write sharing; an edit open in the grid is
// posted by the export, and the grid's current row afterwards is read from its indicator.
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/wine/admin/AdminFixture.h"
#include "tests/wine/admin/commands/GridDriver.h"
#include "tests/wine/admin/commands/TableProbe.h"
#include "winlayer/system/Handles.h"

namespace admin_test {
namespace {

class ToolBar : public AdminProgram {
protected:
  void StartWith(const std::vector<Row>& rows) {
    ASSERT_NO_FATAL_FAILURE(StartWithRows(rows));
  }

  // A left click in the middle of the tool button with this hint.
  void ClickToolButton(const std::string& hint) {
    HWND button = wt::FindChild(main_, "Button", hint);
    ASSERT_NE(button, nullptr) << hint;
    wt::ClickWindow(button);
  }

  std::vector<HWND> ShownAboutBoxes() {
    std::vector<HWND> boxes;
    for (HWND window : wt::TopWindows(app_->Id()))
      if (wt::StoredText(window) == "About" && wt::IsShown(window)) boxes.push_back(window);
    return boxes;
  }

  std::string Export() { return wt::ReadFile(folder_ + "\\datadump.csv"); }
};

// Rows without quotes or commas inside their values, so that any CSV reader reads them back.
// "Café" is stored as UTF-8 and exported in the ANSI code page.
const std::vector<Row> kPlainRows = {
    {"PC01", "Maker", "Editor", "2.0", "C:\\Tools\\editor.exe", 1},
    {"PC01", "Caf\xC3\xA9 Soft", "Menu Planner", "10.2", "", -1},
    {"PC02", "", "", "", "C:\\Games\\run.exe", 2},
    {"PC02", "Acme", "Tool", "", "", 0}};
const std::string kPlainExport =
    "\"PC01\",\"Maker\",\"Editor\",\"2.0\",1,\"C:\\Tools\\editor.exe\"\r\n"
    "\"PC01\",\"Caf\xE9 Soft\",\"Menu Planner\",\"10.2\",-1,\"\"\r\n"
    "\"PC02\",\"\",\"\",\"\",2,\"C:\\Games\\run.exe\"\r\n"
    "\"PC02\",\"Acme\",\"Tool\",\"\",0,\"\"\r\n";

TEST_F(ToolBar, TheThreeButtonsClickedWithTheMouse) {
  ASSERT_NO_FATAL_FAILURE(StartWith(kPlainRows));
  const GridDriver grid(app_->Id(), wt::FindChild(main_, "VtDBGrid", ""));
  ClickToolButton("CSV Output");
  EXPECT_TRUE(wt::WaitUntil([&] { return Export() == kPlainExport; }, 5000)) << Export();
  EXPECT_EQ(wt::WaitForMessageBox(app_->Id(), 300).Box, nullptr);
  Screenshot("after-export", main_);
  EXPECT_TRUE(wt::WaitUntil([&] { return grid.IndicatorRow(4) == 3; }, 3000))
      << "the current-row mark is on row " << grid.IndicatorRow(4);

  ClickToolButton("About");
  ASSERT_TRUE(wt::WaitUntil([&] { return ShownAboutBoxes().size() == 1; }, 5000));
  HWND about = ShownAboutBoxes().front();
  Screenshot("about-box", about);
  // The main window in front again, then About once more: the same box comes to the front.
  ClickToolButton("Empty Table (Fresh Scans)");
  EXPECT_TRUE(wt::WaitUntil([&] { return CountRowsNow(folder_) == 0; }, 5000));
  EXPECT_EQ(wt::WaitForMessageBox(app_->Id(), 300).Box, nullptr);  // no question, no report
  ClickToolButton("About");
  EXPECT_TRUE(wt::WaitUntil([&] { return GetForegroundWindow() == about; }, 5000));
  EXPECT_EQ(ShownAboutBoxes(), std::vector<HWND>{about});
  Screenshot("after-empty-table-and-about", main_);
  HWND ok = wt::FindChild(about, "Button", "OK");
  ASSERT_NE(ok, nullptr);
  wt::ClickWindow(ok);
  EXPECT_TRUE(wt::WaitUntil([&] { return ShownAboutBoxes().empty(); }, 5000));
  CloseAndExpectExitZero();
  EXPECT_TRUE(ReadResultsTable(folder_).empty());
  EXPECT_EQ(Export(), kPlainExport);  // the export was not touched since
}

TEST_F(ToolBar, CsvOutputWhileAnotherProgramHoldsTheFileOpenWithoutWriteSharing) {
  ASSERT_TRUE(wt::WriteFile(folder_ + "\\datadump.csv", "old export\r\n"));
  ASSERT_NO_FATAL_FAILURE(StartWith(kPlainRows));
  {
    KernelHandle held(CreateFileA((folder_ + "\\datadump.csv").c_str(), GENERIC_READ,
                                  FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                                  nullptr));
    ASSERT_TRUE(held.Valid());
    ClickToolButton("CSV Output");
    const wt::MessageBoxContent box = WaitForShownMessageBox(app_->Id());
    ASSERT_NE(box.Box, nullptr);
    EXPECT_EQ(box.Caption, "Veltrask Admin");
    EXPECT_EQ(box.Text, "I/O error 32.");
    EXPECT_TRUE(box.HasIcon);
    Screenshot("io-error-32", box.Box);
    EXPECT_TRUE(wt::ClickMessageBoxButton(box.Box, "OK"));
    EXPECT_EQ(Export(), "old export\r\n");
  }
  // Once the file is free again the same button writes it.
  ClickToolButton("CSV Output");
  EXPECT_TRUE(wt::WaitUntil([&] { return Export() == kPlainExport; }, 5000)) << Export();
  CloseAndExpectExitZero();
}

// A cell changed in the grid and not yet posted: the export posts it first and writes the
// new value; the table holds it too.
TEST_F(ToolBar, CsvOutputPostsAnEditOpenInTheGrid) {
  ASSERT_NO_FATAL_FAILURE(StartWith(kPlainRows));
  HWND grid = wt::FindChild(main_, "VtDBGrid", "");
  ASSERT_NE(grid, nullptr);
  const GridDriver driver(app_->Id(), grid);
  driver.ClickCell(3, kAppName);  // Acme's Tool
  ASSERT_TRUE(driver.WaitForKeyboardFocus());
  wt::SendKey(VK_HOME);
  wt::SendKey(VK_END, /*withShift=*/true);
  wt::SendKey('W');
  wt::SendKey('X');
  Sleep(200);
  ClickToolButton("CSV Output");
  const std::string expected =
      kPlainExport.substr(0, kPlainExport.rfind("\"PC02\",\"Acme\"")) +
      "\"PC02\",\"Acme\",\"wx\",\"\",0,\"\"\r\n";
  EXPECT_TRUE(wt::WaitUntil([&] { return Export() == expected; }, 5000)) << Export();
  Screenshot("after-export-of-an-edit", main_);
  CloseAndExpectExitZero();
  ASSERT_EQ(ReadResultsTable(folder_).size(), 4u);
  EXPECT_EQ(ReadResultsTable(folder_)[3].AppName, "wx");
}

// A row typed into the grid's new row ("*", opened by Down on the last row) and not yet
// posted: the export appends it to the table first and writes it as the last line.
TEST_F(ToolBar, CsvOutputPostsARowTypedIntoTheNewRow) {
  ASSERT_NO_FATAL_FAILURE(StartWith(kPlainRows));
  const GridDriver grid(app_->Id(), Grid());
  grid.ClickCell(3, kUserName);
  ASSERT_TRUE(grid.WaitForKeyboardFocus());
  wt::SendKey(VK_DOWN);
  Sleep(200);
  TypeKeys("pc09");
  wt::SendKey(VK_TAB);
  TypeKeys("acme");
  for (int i = 0; i < 3; ++i) wt::SendKey(VK_TAB);  // on to Verification
  TypeKeys("7");
  Screenshot("new-row-typed", main_);
  ClickToolButton("CSV Output");
  const std::string expected = kPlainExport + "\"pc09\",\"acme\",\"\",\"\",7,\"\"\r\n";
  EXPECT_TRUE(wt::WaitUntil([&] { return Export() == expected; }, 5000)) << Export();
  EXPECT_EQ(wt::WaitForMessageBox(app_->Id(), 300).Box, nullptr);
  EXPECT_TRUE(wt::WaitUntil([&] { return grid.IndicatorRow(6) == 4; }, 3000))
      << "the current-row mark is on row " << grid.IndicatorRow(6);
  Screenshot("after-export-of-the-new-row", main_);
  CloseAndExpectExitZero();
  const std::vector<Row> rows = ReadResultsTable(folder_);
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_EQ(rows[4], (Row{"pc09", "acme", "", "", "", 7}));
}

// The walk ends on the last row, and the grid follows it there, also when the last row was
// the grid's current row before the export.
TEST_F(ToolBar, CsvOutputLeavesTheLastRowCurrentWhenItWasCurrentBefore) {
  ASSERT_NO_FATAL_FAILURE(StartWith(kPlainRows));
  const GridDriver grid(app_->Id(), wt::FindChild(main_, "VtDBGrid", ""));
  grid.ClickCell(3, kAppName);
  EXPECT_TRUE(wt::WaitUntil([&] { return grid.IndicatorRow(4) == 3; }, 3000));
  ClickToolButton("CSV Output");
  EXPECT_TRUE(wt::WaitUntil([&] { return Export() == kPlainExport; }, 5000)) << Export();
  Sleep(300);
  Screenshot("after-export-from-the-last-row", main_);
  EXPECT_TRUE(wt::WaitUntil([&] { return grid.IndicatorRow(4) == 3; }, 3000))
      << "the current-row mark is on row " << grid.IndicatorRow(4);
  CloseAndExpectExitZero();
}

// The tool buttons never take the keyboard focus. After a click on each (the About box closed
// again), the keys that would move the focus between buttons (Left, Right) or press a focused
// one (Space, Enter) reach the grid's cell editor: no command runs again, and the spaces land
// in the current cell, which Enter posts.
TEST_F(ToolBar, AClickLeavesTheFocusOnTheGridAndNoKeyReachesAToolButton) {
  ASSERT_NO_FATAL_FAILURE(StartWith(kPlainRows));
  const GridDriver grid(app_->Id(), Grid());
  ASSERT_TRUE(grid.WaitForKeyboardFocus());
  const std::string exportFile = folder_ + "\\datadump.csv";
  auto pressKeys = [] {
    for (WORD key : {VK_LEFT, VK_SPACE, VK_RIGHT, VK_SPACE, VK_RIGHT, VK_SPACE, VK_RETURN}) {
      wt::SendKey(key);
      Sleep(60);
    }
    Sleep(300);
  };
  auto expectNothingElsePressed = [&](const std::string& button) {
    EXPECT_TRUE(grid.HasKeyboardFocus()) << button;
    EXPECT_EQ(wt::WaitForMessageBox(app_->Id(), 300).Box, nullptr) << button;
    EXPECT_TRUE(ShownAboutBoxes().empty()) << button;
    EXPECT_FALSE(wt::FileExists(exportFile)) << button;  // CSV Output was not pressed again
  };

  ClickToolButton("CSV Output");
  ASSERT_TRUE(wt::WaitUntil([&] { return Export() == kPlainExport; }, 5000)) << Export();
  EXPECT_TRUE(grid.HasKeyboardFocus());
  ASSERT_TRUE(DeleteFileA(exportFile.c_str()));
  pressKeys();
  expectNothingElsePressed("CSV Output");
  EXPECT_EQ(CountRowsNow(folder_), 4);

  ClickToolButton("About");
  ASSERT_TRUE(wt::WaitUntil([&] { return ShownAboutBoxes().size() == 1; }, 5000));
  HWND ok = wt::FindChild(ShownAboutBoxes().front(), "Button", "OK");
  ASSERT_NE(ok, nullptr);
  wt::ClickWindow(ok);
  ASSERT_TRUE(wt::WaitUntil([&] { return ShownAboutBoxes().empty(); }, 5000));
  ASSERT_TRUE(grid.WaitForKeyboardFocus());  // back with the main window
  Sleep(300);
  pressKeys();
  expectNothingElsePressed("About");
  Screenshot("keys-after-the-tool-buttons", main_);

  // Every row is still there; the keys went to the last row's UserName cell (current after
  // the export), and only there.
  const std::vector<Row> rows = ReadResultsTable(folder_);
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(std::vector<Row>(rows.begin(), rows.begin() + 3),
            std::vector<Row>(kPlainRows.begin(), kPlainRows.begin() + 3));
  Row typedInto = rows[3];
  EXPECT_NE(typedInto.UserName.find(' '), std::string::npos) << typedInto.UserName;
  std::erase(typedInto.UserName, ' ');
  EXPECT_EQ(typedInto, kPlainRows[3]);

  ClickToolButton("Empty Table (Fresh Scans)");
  ASSERT_TRUE(wt::WaitUntil([&] { return CountRowsNow(folder_) == 0; }, 5000));
  EXPECT_TRUE(grid.HasKeyboardFocus());
  pressKeys();
  // CSV Output pressed on the closed table would show its error box.
  expectNothingElsePressed("Empty Table (Fresh Scans)");
  CloseAndExpectExitZero();
}

// The Unix path of a file of this prefix (Wine's own conversion).
std::string UnixPath(const std::string& dosPath) {
  using ToUnix = char*(CDECL*)(const WCHAR*);
  const auto toUnix = reinterpret_cast<ToUnix>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32"), "wine_get_unix_file_name")));
  if (!toUnix) return "";
  const std::wstring wide(dosPath.begin(), dosPath.end());
  char* unix = toUnix(wide.c_str());
  if (!unix) return "";
  std::string path = unix;
  HeapFree(GetProcessHeap(), 0, unix);
  return path;
}

// Reads the export with csv.reader, quoted values as texts and unquoted ones as numbers, and
// writes each row as its fields (s<text> or n<number>) joined by 0x1F, one row per line.
constexpr const char* kCsvReaderScript = R"(import csv, os, sys
source, result = sys.argv[1], sys.argv[2]
try:
    with open(source, newline='', encoding='cp1252') as f:
        rows = list(csv.reader(f, quoting=csv.QUOTE_NONNUMERIC, strict=True))
    text = ''.join('\x1f'.join(('n%d' % v) if isinstance(v, float) and v.is_integer() else
                               ('s' + v) if isinstance(v, str) else ('?' + repr(v))
                               for v in row) + '\n' for row in rows)
except Exception as e:
    text = 'error: %r\n' % e
with open(result + '.part', 'w', encoding='cp1252', newline='') as out:
    out.write(text)
os.replace(result + '.part', result)
)";

TEST_F(ToolBar, TheExportReadsBackWithPythonsCsvReader) {
  ASSERT_NO_FATAL_FAILURE(StartWith(kPlainRows));
  ClickToolButton("CSV Output");
  ASSERT_TRUE(wt::WaitUntil([&] { return Export() == kPlainExport; }, 5000)) << Export();
  CloseAndExpectExitZero();

  const std::string script = folder_ + "\\read_export.py";
  const std::string result = folder_ + "\\read_export.txt";
  ASSERT_TRUE(wt::WriteFile(script, kCsvReaderScript));
  const std::string command = "\\\\?\\unix\\usr\\bin\\python3 \"" + UnixPath(script) + "\" \"" +
                              UnixPath(folder_ + "\\datadump.csv") + "\" \"" +
                              UnixPath(result) + "\"";
  ASSERT_FALSE(UnixPath(script).empty());
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION started{};
  std::string line = command;
  ASSERT_TRUE(CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                             &startup, &started))
      << command << " error " << GetLastError();
  // A Unix program gives no handle to wait on: its result file is written last, by a rename.
  if (started.hProcess) CloseHandle(started.hProcess);
  if (started.hThread) CloseHandle(started.hThread);
  ASSERT_TRUE(wt::WaitUntil([&] { return wt::FileExists(result); }, 20000))
      << "no answer from " << command;
  const std::string expected =
      "sPC01\x1fsMaker\x1fsEditor\x1fs" "2.0\x1fn1\x1fsC:\\Tools\\editor.exe\n"
      "sPC01\x1fsCaf\xE9 Soft\x1fsMenu Planner\x1fs" "10.2\x1fn-1\x1fs\n"
      "sPC02\x1fs\x1fs\x1fs\x1fn2\x1fsC:\\Games\\run.exe\n"
      "sPC02\x1fsAcme\x1fsTool\x1fs\x1fn0\x1fs\n";
  EXPECT_EQ(wt::ReadFile(result), expected);
}

}  // namespace
}  // namespace admin_test
