// The Logged Results page: the merge of waiting results files at start, the CSV export by its
// tool button, and a grid popup command chosen with the mouse and the keyboard.
#include "tests/wine/admin/AdminFixture.h"

#include <algorithm>

namespace admin_test {
namespace {

using ResultsPage = AdminProgram;

std::string ClipboardText() {
  std::string text;
  if (!OpenClipboard(nullptr)) return "(cannot open the clipboard)";
  if (HANDLE data = GetClipboardData(CF_TEXT)) {
    text = static_cast<const char*>(GlobalLock(data));
    GlobalUnlock(data);
  }
  CloseClipboard();
  return text;
}

HWND OpenPopupMenuAt(DWORD processId, int x, int y) {
  wt::ClickAt(x, y, /*rightButton=*/true);
  HWND menu = nullptr;
  wt::WaitUntil(
      [&] {
        for (HWND window : wt::TopWindows(processId))
          if (wt::ClassName(window) == "#32768" && wt::IsShown(window)) menu = window;
        return menu != nullptr;
      },
      5000);
  Sleep(300);  // the menu takes the keyboard once its loop runs
  return menu;
}


TEST_F(ResultsPage, MergesTwoResultsFilesAtStartBesideOtherComputersRows) {
  MakeResultsTable(folder_, {{"A", "Old", "Gone", "1", "", 0},
                             {"C", "Stays", "Here", "1", "C:\\c.exe", 1}});
  WriteResultsFile(folder_ + "\\A.zvd", {{"MakerA", "One", "1.0", 0, ""},
                                         {"MakerA", "Two", "2.0", -1, ""},
                                         {"", "run.exe", "", 2, "C:\\run.exe"}});
  WriteResultsFile(folder_ + "\\B.zvd", {{"MakerB", "Three", "3.0", 1, "C:\\three.exe"},
                                         {"MakerB", "Four", "10.0.12345", 0, ""}});
  Start();
  ASSERT_NE(WaitForMainWindow(), nullptr);
  EXPECT_EQ(wt::WaitForMessageBox(app_->Id(), 300).Box, nullptr);
  HWND progress = wt::WaitForTopWindow(app_->Id(), "Pleast Wait.", "VeltraskWindow");
  ASSERT_NE(progress, nullptr);
  EXPECT_FALSE(wt::IsShown(progress));
  EXPECT_NE(wt::FindChild(progress, "Static", "Merging data files..."), nullptr);
  Screenshot("merged", main_);
  CloseAndExpectExitZero();

  EXPECT_FALSE(wt::FileExists(folder_ + "\\A.zvd"));
  EXPECT_FALSE(wt::FileExists(folder_ + "\\B.zvd"));
  // C's old rows stay, A's old row is replaced; within a computer the rows keep their order.
  std::vector<Row> rows = ReadResultsTable(folder_);
  std::stable_sort(rows.begin(), rows.end(),
                   [](const Row& a, const Row& b) { return a.UserName < b.UserName; });
  const std::vector<Row> expected = {
      {"A", "MakerA", "One", "1.0", "", 0},
      {"A", "MakerA", "Two", "2.0", "", -1},
      {"A", "", "run.exe", "", "C:\\run.exe", 2},
      {"B", "MakerB", "Three", "3.0", "C:\\three.exe", 1},
      {"B", "MakerB", "Four", "10.0.12345", "", 0},  // whole
      {"C", "Stays", "Here", "1", "C:\\c.exe", 1}};
  EXPECT_EQ(rows, expected);
}

TEST_F(ResultsPage, AFolderNamedLikeAResultsFileStopsTheMergeWithTheProgressWindowLeftUp) {
  MakeResultsTable(folder_, {{"X", "Old", "Row", "1", "", 0}});
  ASSERT_TRUE(wt::MakeFolders(folder_ + "\\X.zvd"));
  Start();
  const wt::MessageBoxContent box = WaitForShownMessageBox(app_->Id(), 15000);
  ASSERT_NE(box.Box, nullptr);
  EXPECT_EQ(box.Caption, "Veltrask Admin");
  EXPECT_EQ(box.Text, "Cannot open file " + folder_ + "\\X.zvd.");
  HWND progress = wt::WaitForTopWindow(app_->Id(), "Pleast Wait.", "VeltraskWindow");
  ASSERT_NE(progress, nullptr);
  EXPECT_TRUE(wt::IsShown(progress));
  EXPECT_NE(wt::FindChild(progress, "Static", "Merging data files..."), nullptr);
  EXPECT_NE(wt::FindChild(progress, "Static", "X.zvd"), nullptr);
  Screenshot("merge-error-box", box.Box);
  // Moved aside, as a user would drag it, to see the progress window behind it.
  SetWindowPos(box.Box, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  Screenshot("merge-progress-window", progress);
  EXPECT_TRUE(wt::ClickMessageBoxButton(box.Box, "OK"));

  // The main window comes up all the same; the progress window stays until the program ends.
  ASSERT_NE(WaitForMainWindow(), nullptr);
  EXPECT_TRUE(wt::IsShown(progress));
  CloseAndExpectExitZero();
  EXPECT_TRUE(wt::FolderExists(folder_ + "\\X.zvd"));
  // X's removal is undone with its file: its earlier rows stay.
  EXPECT_EQ(ReadResultsTable(folder_), (std::vector<Row>{{"X", "Old", "Row", "1", "", 0}}));
}

TEST_F(ResultsPage, CsvOutputWritesEveryRowOverALongerEarlierFile) {
  MakeResultsTable(folder_, {{"PC01", "Maker", "Editor", "2.0", "C:\\Tools\\editor.exe", 1},
                             {"PC01", "", "", "", "C:\\Games\\run.exe", 2},
                             {"PC02", "A, B", "\"Q\"", "1", "", -1}});
  ASSERT_TRUE(wt::WriteFile(folder_ + "\\datadump.csv", std::string(4000, 'x')));
  Start();
  ASSERT_NE(WaitForMainWindow(), nullptr);
  wt::PressButton(wt::FindChild(main_, "Button", "CSV Output"));
  const std::string expected =
      "\"PC01\",\"Maker\",\"Editor\",\"2.0\",1,\"C:\\Tools\\editor.exe\"\r\n"
      "\"PC01\",\"\",\"\",\"\",2,\"C:\\Games\\run.exe\"\r\n"
      "\"PC02\",\"A, B\",\"\"Q\"\",\"1\",-1,\"\"\r\n";
  EXPECT_TRUE(wt::WaitUntil([&] { return wt::ReadFile(folder_ + "\\datadump.csv") == expected; },
                            10000))
      << wt::ReadFile(folder_ + "\\datadump.csv");
  EXPECT_EQ(wt::WaitForMessageBox(app_->Id(), 300).Box, nullptr);
  CloseAndExpectExitZero();
}

TEST_F(ResultsPage, EmptyTableThenCsvOutputShowsTheClosedTableError) {
  MakeResultsTable(folder_, {{"PC01", "Maker", "Editor", "2.0", "", 1}});
  ASSERT_TRUE(wt::WriteFile(folder_ + "\\datadump.csv", "old"));
  Start();
  ASSERT_NE(WaitForMainWindow(), nullptr);
  wt::PressButton(wt::FindChild(main_, "Button", "Empty Table (Fresh Scans)"));
  EXPECT_TRUE(wt::WaitUntil([&] { return ReadResultsTable(folder_).empty(); }, 5000));
  EXPECT_EQ(wt::WaitForMessageBox(app_->Id(), 300).Box, nullptr);  // no question, no report

  wt::PressButton(wt::FindChild(main_, "Button", "CSV Output"));
  const wt::MessageBoxContent box = WaitForShownMessageBox(app_->Id());
  ASSERT_NE(box.Box, nullptr);
  EXPECT_EQ(box.Caption, "Veltrask Admin");
  EXPECT_EQ(box.Text, "resultsTbl: Cannot perform this operation on a closed dataset.");
  Screenshot("closed-table-error", box.Box);
  EXPECT_TRUE(wt::ClickMessageBoxButton(box.Box, "OK"));
  Screenshot("after-empty-table", main_);
  EXPECT_EQ(wt::ReadFile(folder_ + "\\datadump.csv"), "");  // made anew before the walk
  CloseAndExpectExitZero();
}

TEST_F(ResultsPage, RightClickOnARowThenAddToIgnoreListFromTheKeyboard) {
  MakeResultsTable(folder_, {{"PC01", "Maker", "Editor", "2.0", "C:\\Tools\\editor.exe", 1},
                             {"PC02", "Acme", "Tool", "1.0", "", -1}});
  Start();
  ASSERT_NE(WaitForMainWindow(), nullptr);
  HWND grid = Grid();
  ASSERT_NE(grid, nullptr);
  Screenshot("grid", main_);
  // The second row: below the title row and the first row (each about 20 pixels high).
  const RECT place = wt::WindowRect(grid);
  HWND menu = OpenPopupMenuAt(app_->Id(), place.left + 100, place.top + 50);
  ASSERT_NE(menu, nullptr);
  Screenshot("grid-popup-menu", menu);
  EXPECT_TRUE(wt::SaveScreenshot(folder_ + "\\grid-popup-menu-in-place.png",
                                 wt::WindowRect(main_)));
  wt::SendKey('A');  // "&Add to Ignore List"

  HWND sheet = SetupSheet();
  const std::vector<HWND> lists = ChildrenOfClass(sheet, "ListBox");
  ASSERT_EQ(lists.size(), 2u);
  ASSERT_TRUE(wt::WaitUntil([&] { return !ListBoxItems(lists[0]).empty(); }, 5000));
  EXPECT_EQ(ListBoxItems(lists[0]), std::vector<std::string>{"Acme\\Tool"});
  CloseAndExpectExitZero();
  const std::string ini = wt::ReadFile(folder_ + "\\VELTRASK.INI");
  EXPECT_NE(ini.find("[Ignore Apps]\r\nAcme\\Tool=\r\n"), std::string::npos) << ini;
}

TEST_F(ResultsPage, CopyPutsTheCellOnTheClipboardAndDelAllReferencesAsksFirst) {
  MakeResultsTable(folder_, {{"PC01", "Maker", "Editor", "2.0", "C:\\Tools\\editor.exe", 1},
                             {"PC02", "Acme", "Tool", "1.0", "", -1},
                             {"PC03", "Maker", "Editor", "2.1", "", 0},
                             {"PC04", "Other", "Editor", "1", "", 0}});
  Start();
  ASSERT_NE(WaitForMainWindow(), nullptr);
  const RECT place = wt::WindowRect(Grid());
  // The AppName cell of the first row: right of the indicator, UserName and AppMaker columns.
  const int appNameX = place.left + 250, firstRowY = place.top + 30;

  ASSERT_NE(OpenPopupMenuAt(app_->Id(), appNameX, firstRowY), nullptr);
  wt::SendKey('C');  // "&Copy"
  EXPECT_TRUE(wt::WaitUntil([&] { return ClipboardText() == "Editor"; }, 5000))
      << ClipboardText();

  ASSERT_NE(OpenPopupMenuAt(app_->Id(), appNameX, firstRowY), nullptr);
  wt::SendKey('D');  // "&Del all References"
  const wt::MessageBoxContent question = WaitForShownMessageBox(app_->Id());
  ASSERT_NE(question.Box, nullptr);
  EXPECT_EQ(question.Caption, "WARNING");
  EXPECT_EQ(question.Text, "This will delete all Occurances of this application. Are You Sure?");
  EXPECT_EQ(question.Buttons, (std::vector<std::string>{"&Yes", "&No"}));
  EXPECT_FALSE(ShowsIcon(question.Box));
  Screenshot("del-all-references-question", question.Box);
  EXPECT_TRUE(wt::ClickMessageBoxButton(question.Box, "Yes"));
  HWND progress = wt::WaitForTopWindow(app_->Id(), "Pleast Wait.", "VeltraskWindow");
  // The progress window showed the command's texts, and is hidden again when it is done.
  EXPECT_TRUE(wt::WaitUntil(
      [&] { return wt::FindChild(progress, "Static", "Deleting records") != nullptr; }, 5000));
  EXPECT_NE(wt::FindChild(progress, "Static", "Please wait..."), nullptr);
  EXPECT_TRUE(wt::WaitUntil([&] { return !wt::IsShown(progress); }, 5000));
  Screenshot("after-del-all-references", main_);
  CloseAndExpectExitZero();

  // Every row of Maker's Editor is gone; the other maker's Editor stays.
  const std::vector<Row> expected = {{"PC02", "Acme", "Tool", "1.0", "", -1},
                                     {"PC04", "Other", "Editor", "1", "", 0}};
  EXPECT_EQ(ReadResultsTable(folder_), expected);
}

}  // namespace
}  // namespace admin_test
