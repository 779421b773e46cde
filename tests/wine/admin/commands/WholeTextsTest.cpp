// Findings whose texts pass the grid's column widths, merged at the start and then shown in
// the cell editor, copied, exported, added to the Ignore List and deleted by application as a
// user does it: every step meets the whole texts, and only UserName is cut, to 16 characters.
// Once over the table that the build ships, once over a table made with lengths on every text
// column, as earlier builds shipped it.
#include <string>
#include <vector>

#include "tests/wine/admin/AdminFixture.h"
#include "tests/wine/admin/commands/GridDriver.h"
#include "tests/wine/admin/commands/TableProbe.h"

namespace admin_test {
namespace {

const std::string kMaker = "Maker of More Than Thirty-Two Characters Ltd.";
const std::string kApp = "Application Whose Name Runs Past 32 Characters";
const std::string kPath = "C:\\Program Files\\" + kMaker + "\\" + std::string(240, 'd') + "\\run.exe";
const std::string kFirefoxPath = "C:\\Program Files\\Mozilla Firefox\\firefox.exe";

// In the table before the start: a row that an earlier build stored with its texts cut.
const Row kCutRow = {"PC01", kMaker.substr(0, 32), kApp.substr(0, 32), "10.0.1", "", 1};

// The file of a nameless computer, 17 characters: its rows stand under the first 16.
const std::string kComputer = "Unknown1010101010";
const std::string kStoredName = "Unknown101010101";
const std::vector<TResultsRec> kFindings = {
    {kMaker, kApp, "10.0.12345", 1, kPath},
    {"Mozilla", "Firefox", "115.0.2 (x64 en-US)", 1, kFirefoxPath},
    {kMaker, kApp, "9.1", 0, ""}};

enum class Table { Shipped, Earlier };

class LongTexts : public AdminProgram {
protected:
  HWND Editor() { return wt::FindChild(Grid(), "Edit", ""); }

  // A click on a cell; the cell editor then has the focus and shows the whole text.
  void ExpectEditorShows(const GridDriver& grid, int row, int column, const std::string& text) {
    grid.ClickCell(row, column);
    ASSERT_TRUE(grid.WaitForKeyboardFocus());
    EXPECT_TRUE(wt::WaitUntil([&] { return wt::Text(Editor()) == text; }, 5000))
        << wt::Text(Editor());
  }

  void ExpectCopied(const GridDriver& grid, int row, int column, const std::string& text) {
    ASSERT_TRUE(SetClipboardText("before"));
    ASSERT_NE(grid.RightClickCell(row, column), nullptr);
    wt::SendKey('C');
    EXPECT_TRUE(wt::WaitUntil([&] { return ClipboardText() == text; }, 5000)) << ClipboardText();
  }

  std::vector<std::string> IgnoreList() {
    const std::vector<HWND> lists = ChildrenOfClass(SetupSheet(), "ListBox");
    return lists.empty() ? std::vector<std::string>{} : ListBoxItems(lists[0]);
  }
};

class WholeTexts : public LongTexts, public ::testing::WithParamInterface<Table> {};

TEST_P(WholeTexts, FromTheMergeThroughTheGridTheExportAndTheIgnoreList) {
  if (GetParam() == Table::Shipped) {
    const std::string shipped = wt::DosPath(VT_EMPTY_RESULTS_DB);
    ASSERT_TRUE(CopyFileA(shipped.c_str(), (folder_ + "\\Results.db").c_str(), TRUE)) << shipped;
    AppendResultsRows(folder_, {kCutRow});
  } else {
    MakeResultsTable(folder_, {kCutRow});
  }
  WriteResultsFile(folder_ + "\\" + kComputer + ".zvd", kFindings);
  Start();
  ASSERT_NE(WaitForMainWindow(), nullptr);
  ASSERT_TRUE(wt::WaitUntilHandled(main_));
  ASSERT_TRUE(wt::BringToFront(main_));
  EXPECT_EQ(wt::WaitForMessageBox(app_->Id(), 300).Box, nullptr) << "the merge went through";
  ASSERT_NE(Grid(), nullptr);
  const GridDriver grid(app_->Id(), Grid());
  Screenshot("long-texts-cut-at-the-cells-edge", main_);

  // Rows: 0 the cut one, 1 to 3 the merged findings. The columns keep their widths (the
  // driver's clicks find the cells by them); the editor shows a cell's whole text.
  ASSERT_NO_FATAL_FAILURE(ExpectEditorShows(grid, 1, kAppMaker, kMaker));
  EXPECT_EQ(wt::WindowRect(Editor()).right - wt::WindowRect(Editor()).left, 64);
  ASSERT_NO_FATAL_FAILURE(ExpectEditorShows(grid, 1, kAppName, kApp));
  ASSERT_NO_FATAL_FAILURE(ExpectEditorShows(grid, 1, kVersion, "10.0.12345"));
  ASSERT_NO_FATAL_FAILURE(ExpectEditorShows(grid, 1, kAppPath, kPath));
  ASSERT_NO_FATAL_FAILURE(ExpectEditorShows(grid, 2, kVersion, "115.0.2 (x64 en-US)"));
  ASSERT_NO_FATAL_FAILURE(ExpectEditorShows(grid, 2, kUserName, kStoredName));
  Screenshot("whole-version-in-the-editor", main_);
  ASSERT_NO_FATAL_FAILURE(ExpectCopied(grid, 1, kAppPath, kPath));
  ASSERT_NO_FATAL_FAILURE(ExpectCopied(grid, 2, kVersion, "115.0.2 (x64 en-US)"));

  wt::ClickWindow(wt::FindChild(main_, "Button", "CSV Output"));
  const std::string expectedExport =
      "\"PC01\",\"" + kCutRow.AppMaker + "\",\"" + kCutRow.AppName + "\",\"10.0.1\",1,\"\"\r\n" +
      "\"" + kStoredName + "\",\"" + kMaker + "\",\"" + kApp + "\",\"10.0.12345\",1,\"" + kPath +
      "\"\r\n" + "\"" + kStoredName + "\",\"Mozilla\",\"Firefox\",\"115.0.2 (x64 en-US)\",1,\"" +
      kFirefoxPath + "\"\r\n" + "\"" + kStoredName + "\",\"" + kMaker + "\",\"" + kApp +
      "\",\"9.1\",0,\"\"\r\n";
  const std::string exportFile = folder_ + "\\datadump.csv";
  EXPECT_TRUE(wt::WaitUntil([&] { return wt::ReadFile(exportFile) == expectedExport; }, 5000))
      << wt::ReadFile(exportFile);

  ASSERT_NE(grid.RightClickCell(1, kAppName), nullptr);
  wt::SendKey('A');  // "&Add to Ignore List"
  const std::string entry = kMaker + "\\" + kApp;
  EXPECT_TRUE(wt::WaitUntil([&] { return IgnoreList() == std::vector<std::string>{entry}; }, 5000))
      << ::testing::PrintToString(IgnoreList());

  // The application's rows go, found by the whole texts; the row cut by an earlier build is
  // another application and stays.
  ASSERT_NE(grid.RightClickCell(1, kAppName), nullptr);
  wt::SendKey('D');  // "&Del all References"
  const wt::MessageBoxContent question = WaitForShownMessageBox(app_->Id());
  ASSERT_NE(question.Box, nullptr);
  EXPECT_EQ(question.Caption, "WARNING");
  wt::SendKey('Y');
  EXPECT_TRUE(wt::WaitUntil([&] { return CountRowsNow(folder_) == 2; }, 5000));

  CloseAndExpectExitZero();
  EXPECT_EQ(ReadResultsTable(folder_),
            (std::vector<Row>{kCutRow, {kStoredName, "Mozilla", "Firefox", "115.0.2 (x64 en-US)",
                                        kFirefoxPath, 1}}));
  const std::string ini = wt::ReadFile(folder_ + "\\VELTRASK.INI");
  EXPECT_NE(ini.find("[Ignore Apps]\r\n" + entry + "=\r\n"), std::string::npos) << ini;
}

INSTANTIATE_TEST_SUITE_P(Tables, WholeTexts, ::testing::Values(Table::Shipped, Table::Earlier),
                         [](const ::testing::TestParamInfo<Table>& info) {
                           return info.param == Table::Shipped ? "Shipped" : "Earlier";
                         });

// Typing at the end of a cell whose text is longer than any path: the editor keeps the whole
// text with the keys added, also when the grid lays itself out again in between (a taller
// window), and moving down posts it whole.
TEST_F(LongTexts, TypingAtTheEndOfATextLongerThanAnyPathKeepsItAndPostsItWhole) {
  const std::string longPath = "C:\\" + std::string(3000, 'p') + "\\run.exe";
  const std::vector<Row> rows = {{"PC01", kMaker, kApp, "10.0.12345", longPath, 1},
                                 {"PC01", "Mozilla", "Firefox", "115.0.2 (x64 en-US)", "", 1}};
  ASSERT_NO_FATAL_FAILURE(StartWithRows(rows));
  const GridDriver grid(app_->Id(), Grid());
  ASSERT_NO_FATAL_FAILURE(ExpectEditorShows(grid, 0, kAppPath, longPath));
  wt::SendKey(VK_END);
  TypeKeys("x2");
  EXPECT_TRUE(wt::WaitUntil([&] { return wt::Text(Editor()) == longPath + "x2"; }, 5000))
      << wt::Text(Editor()).size() << " characters";
  const RECT place = wt::WindowRect(main_);
  SetWindowPos(main_, nullptr, 0, 0, place.right - place.left, place.bottom - place.top + 40,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  ASSERT_TRUE(wt::WaitUntilHandled(main_));
  TypeKeys("y");
  EXPECT_TRUE(wt::WaitUntil([&] { return wt::Text(Editor()) == longPath + "x2y"; }, 5000))
      << wt::Text(Editor()).size() << " characters";
  wt::SendKey(VK_DOWN);
  EXPECT_TRUE(wt::WaitUntil([&] { return wt::Text(Editor()).empty(); }, 5000));
  CloseAndExpectExitZero();
  std::vector<Row> expected = rows;
  expected[0].AppPath = longPath + "x2y";
  EXPECT_EQ(ReadResultsTable(folder_), expected);
}

}  // namespace
}  // namespace admin_test
