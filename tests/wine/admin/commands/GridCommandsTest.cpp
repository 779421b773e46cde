// The grid's popup commands driven as a user drives them: rows picked with plain and Ctrl
// clicks, the menu opened with the right button, the menu key or Shift+F10, an item chosen by
// its letter, the WARNING question answered with the mouse or the keyboard; the results table,
// the Ignore List on the Scan Setup page, the settings file and the clipboard checked after.
#include <memory>
#include <string>
#include <vector>

#include "tests/wine/admin/AdminFixture.h"
#include "tests/wine/admin/commands/GridDriver.h"
#include "tests/wine/admin/commands/TableProbe.h"

namespace admin_test {
namespace {

constexpr const char* kQuestion =
    "This will delete all Occurances of this application. Are You Sure?";

class GridCommands : public AdminProgram {
protected:
  void StartWith(const std::vector<Row>& rows) {
    ASSERT_NO_FATAL_FAILURE(StartWithRows(rows));
    ASSERT_NE(Grid(), nullptr);
    grid_ = std::make_unique<GridDriver>(app_->Id(), Grid());
    progress_ = wt::WaitForTopWindow(app_->Id(), "Pleast Wait.", "VeltraskWindow");
    ASSERT_NE(progress_, nullptr);
  }

  std::vector<std::string> IgnoreList() {
    const std::vector<HWND> lists = ChildrenOfClass(SetupSheet(), "ListBox");
    return lists.empty() ? std::vector<std::string>{} : ListBoxItems(lists[0]);
  }

  bool WaitForIgnoreList(const std::vector<std::string>& expected) {
    return wt::WaitUntil([&] { return IgnoreList() == expected; }, 5000);
  }

  // No message box of the program comes within a short while.
  void ExpectNoQuestion() {
    const wt::MessageBoxContent box = wt::WaitForMessageBox(app_->Id(), 700);
    EXPECT_EQ(box.Box, nullptr) << "unexpected box: " << box.Caption << ": " << box.Text;
    if (box.Box) wt::AnswerMessageBox(box.Box, IDNO);
  }

  wt::MessageBoxContent ExpectWarningQuestion() {
    const wt::MessageBoxContent box = WaitForShownMessageBox(app_->Id());
    EXPECT_NE(box.Box, nullptr);
    if (!box.Box) return box;
    EXPECT_EQ(box.Caption, "WARNING");
    EXPECT_EQ(box.Text, kQuestion);
    return box;
  }

  // The progress window still holds what the merge at start left in it: the delete-all
  // command set neither of its texts, so it never got as far as showing it.
  void ExpectProgressWindowUntouched() {
    EXPECT_FALSE(wt::IsShown(progress_));
    EXPECT_EQ(wt::FindChild(progress_, "Static", "Please wait..."), nullptr);
    EXPECT_EQ(wt::FindChild(progress_, "Static", "Deleting records"), nullptr);
  }

  void ExpectProgressWindowUsedAndHidden() {
    EXPECT_TRUE(wt::WaitUntil(
        [&] { return wt::FindChild(progress_, "Static", "Deleting records") != nullptr; }, 5000));
    EXPECT_NE(wt::FindChild(progress_, "Static", "Please wait..."), nullptr);
    EXPECT_TRUE(wt::WaitUntil([&] { return !wt::IsShown(progress_); }, 5000));
  }

  std::string Ini() { return wt::ReadFile(folder_ + "\\VELTRASK.INI"); }

  std::unique_ptr<GridDriver> grid_;
  HWND progress_ = nullptr;
};

// Six rows: the three picked ones are the first, third and fifth. Acme's Tool comes twice,
// Other's Tool shares its application name with another maker.
const std::vector<Row> kSixRows = {
    {"PC01", "Acme", "Tool", "1.0", "C:\\acme\\tool.exe", 1},   // top of the selection
    {"PC01", "Maker", "Editor", "2.0", "", 0},
    {"PC02", "Beta", "Viewer", "3.0", "", -1},                  // middle, clicked last
    {"PC02", "Acme", "Tool", "1.1", "", 0},
    {"PC03", "Gamma", "Player", "1", "C:\\gamma\\player.exe", 1},  // bottom, clicked first
    {"PC03", "Other", "Tool", "1", "", 0}};

// A click on the bottom row, then Ctrl+clicks on the top one and the middle one.
void PickThreeRows(const GridDriver& grid) {
  grid.ClickCell(4, kAppName);
  grid.ClickCell(0, kAppName, /*withControl=*/true);
  grid.ClickCell(2, kAppName, /*withControl=*/true);
}

struct ThreeRowCase {
  const char* name;
  char menuLetter;
  bool shiftF10;  // else the menu key
  bool asks;
  std::vector<int> remainingRows;  // indices into kSixRows
  std::vector<std::string> ignoreList;
};

void PrintTo(const ThreeRowCase& c, std::ostream* out) { *out << c.name; }

class ThreeSelectedRows : public GridCommands,
                          public ::testing::WithParamInterface<ThreeRowCase> {};

TEST_P(ThreeSelectedRows, MenuFromTheKeyboard) {
  const ThreeRowCase& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(StartWith(kSixRows));
  PickThreeRows(*grid_);
  HWND menu = grid_->OpenMenuFromKeyboard(c.shiftF10);
  ASSERT_NE(menu, nullptr);
  if (c.menuLetter == 'D') Screenshot("menu-from-keyboard", main_);
  wt::SendKey(static_cast<WORD>(c.menuLetter));
  if (c.asks) {
    const wt::MessageBoxContent box = ExpectWarningQuestion();
    ASSERT_NE(box.Box, nullptr);
    wt::SendKey(VK_RETURN);  // Yes is the default button
    ExpectProgressWindowUsedAndHidden();
  } else {
    ExpectNoQuestion();
  }
  EXPECT_TRUE(WaitForIgnoreList(c.ignoreList)) << ::testing::PrintToString(IgnoreList());
  CloseAndExpectExitZero();

  std::vector<Row> expected;
  for (int index : c.remainingRows) expected.push_back(kSixRows[static_cast<size_t>(index)]);
  EXPECT_EQ(ReadResultsTable(folder_), expected);
  for (const std::string& entry : c.ignoreList)
    EXPECT_NE(Ini().find("[Ignore Apps]\r\n" + entry + "=\r\n"), std::string::npos) << Ini();
}

INSTANTIATE_TEST_SUITE_P(
    Commands, ThreeSelectedRows,
    ::testing::Values(
        // Each selected row, found by its own bookmark from the top down.
        ThreeRowCase{"DeleteRecord", 'R', false, false, {1, 3, 5}, {}},
        // Only the topmost selected row's application: Acme's Tool, both of its rows.
        ThreeRowCase{"DelAllReferences", 'D', true, true, {1, 2, 4, 5}, {}},
        // The entry of the current row (the middle one, clicked last), the rows of the top one.
        ThreeRowCase{"IgnoreAndDelAll", 'I', false, true, {1, 2, 4, 5}, {"Beta\\Viewer"}}),
    [](const ::testing::TestParamInfo<ThreeRowCase>& info) { return info.param.name; });

TEST_F(GridCommands, AfterDelAllReferencesDeleteRecordMeetsTheGoneTopRowAndDeletesNothing) {
  ASSERT_NO_FATAL_FAILURE(StartWith(kSixRows));
  PickThreeRows(*grid_);
  ASSERT_NE(grid_->OpenMenuFromKeyboard(), nullptr);
  wt::SendKey('D');
  const wt::MessageBoxContent question = ExpectWarningQuestion();
  ASSERT_NE(question.Box, nullptr);
  wt::SendKey('Y');
  ExpectProgressWindowUsedAndHidden();

  // The selection still names the deleted top row first: the move to it fails and stops the
  // command before it reaches the other two.
  ASSERT_NE(grid_->OpenMenuFromKeyboard(), nullptr);
  wt::SendKey('R');
  const wt::MessageBoxContent error = WaitForShownMessageBox(app_->Id());
  ASSERT_NE(error.Box, nullptr);
  EXPECT_EQ(error.Caption, "Veltrask Admin");
  EXPECT_EQ(error.Text, "resultsTbl: Record not found.");
  EXPECT_TRUE(wt::ClickMessageBoxButton(error.Box, "OK"));
  CloseAndExpectExitZero();
  EXPECT_EQ(ReadResultsTable(folder_),
            (std::vector<Row>{kSixRows[1], kSixRows[2], kSixRows[4], kSixRows[5]}));
}

struct RightClickCase {
  const char* name;
  bool yes;
  std::vector<int> remainingRows;
};

void PrintTo(const RightClickCase& c, std::ostream* out) { *out << c.name; }

class RightClickThenIgnoreAndDelAll : public GridCommands,
                                      public ::testing::WithParamInterface<RightClickCase> {};

TEST_P(RightClickThenIgnoreAndDelAll, Answered) {
  const RightClickCase& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(StartWith(kSixRows));
  ASSERT_NE(grid_->RightClickCell(3, kAppMaker), nullptr);  // the second Acme Tool row
  wt::SendKey('I');
  const wt::MessageBoxContent box = ExpectWarningQuestion();
  ASSERT_NE(box.Box, nullptr);
  EXPECT_EQ(box.Buttons, (std::vector<std::string>{"&Yes", "&No"}));
  EXPECT_FALSE(ShowsIcon(box.Box));
  // The entry is in the list before the question is answered.
  EXPECT_EQ(IgnoreList(), std::vector<std::string>{"Acme\\Tool"});
  if (c.yes) Screenshot("warning-question", box.Box);
  HWND button = wt::FindChild(box.Box, "Button", c.yes ? "&Yes" : "&No");
  ASSERT_NE(button, nullptr);
  wt::ClickWindow(button);
  if (c.yes)
    ExpectProgressWindowUsedAndHidden();
  else
    ExpectProgressWindowUntouched();
  EXPECT_TRUE(wt::WaitUntil([&] { return !IsWindow(box.Box); }, 5000));

  ShowSetupPage();
  Screenshot(std::string("setup-page-after-") + c.name, main_);
  EXPECT_EQ(IgnoreList(), std::vector<std::string>{"Acme\\Tool"});
  CloseAndExpectExitZero();
  std::vector<Row> expected;
  for (int index : c.remainingRows) expected.push_back(kSixRows[static_cast<size_t>(index)]);
  EXPECT_EQ(ReadResultsTable(folder_), expected);
  EXPECT_NE(Ini().find("[Ignore Apps]\r\nAcme\\Tool=\r\n"), std::string::npos) << Ini();
}

INSTANTIATE_TEST_SUITE_P(
    Commands, RightClickThenIgnoreAndDelAll,
    ::testing::Values(RightClickCase{"No", false, {0, 1, 2, 3, 4, 5}},
                      // Both Acme Tool rows go; Other's Tool stays.
                      RightClickCase{"Yes", true, {1, 2, 4, 5}}),
    [](const ::testing::TestParamInfo<RightClickCase>& info) { return info.param.name; });

struct NoSelectionCase {
  const char* name;
  void (*leaveNothingSelected)(const GridDriver& grid);
  std::string ignoreEntry;  // the current row's
};

void PrintTo(const NoSelectionCase& c, std::ostream* out) { *out << c.name; }

class NoRowSelected : public GridCommands,
                      public ::testing::WithParamInterface<NoSelectionCase> {};

TEST_P(NoRowSelected, OnlyAddToIgnoreListActs) {
  ASSERT_NO_FATAL_FAILURE(StartWith(kSixRows));
  GetParam().leaveNothingSelected(*grid_);

  ASSERT_NE(grid_->OpenMenuFromKeyboard(), nullptr);
  wt::SendKey('R');  // "Delete &Record"
  ExpectNoQuestion();
  ASSERT_NE(grid_->OpenMenuFromKeyboard(/*shiftF10=*/true), nullptr);
  wt::SendKey('D');  // "&Del all References"
  ExpectNoQuestion();
  ExpectProgressWindowUntouched();
  ASSERT_NE(grid_->OpenMenuFromKeyboard(), nullptr);
  wt::SendKey('A');  // "&Add to Ignore List"
  EXPECT_TRUE(WaitForIgnoreList({GetParam().ignoreEntry}))
      << ::testing::PrintToString(IgnoreList());
  CloseAndExpectExitZero();
  EXPECT_EQ(ReadResultsTable(folder_), kSixRows);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, NoRowSelected,
    ::testing::Values(
        // A click on the first row selects it; Down moves the current row to the second one
        // and empties the selection.
        NoSelectionCase{"AfterDown",
                        [](const GridDriver& grid) {
                          grid.ClickCell(0, kAppName);
                          wt::SendKey(VK_DOWN);
                          Sleep(200);
                        },
                        "Maker\\Editor"},
        // Right after the start: a click on a column title takes the focus and changes
        // nothing, so the first row is current and none is selected.
        NoSelectionCase{"AfterStartAndATitleClick",
                        [](const GridDriver& grid) { grid.ClickCell(-1, kAppName); },
                        "Acme\\Tool"}),
    [](const ::testing::TestParamInfo<NoSelectionCase>& info) { return info.param.name; });

// Values that mean something to the statement language or to a pattern: the delete takes
// them as values, exactly and with their case. The maker with an 8-bit letter reaches the
// Ignore List in the ANSI code page.
TEST_F(GridCommands, DelAllReferencesDeletesExactlyTheRowsHoldingQuotesAndPatternCharacters) {
  const std::vector<Row> rows = {
      {"PC01", "Bob's \"Best\"", "50% _off; --", "1", "", 0},
      {"PC01", "Bob's \"Best\"", "50 percent Xoff; --", "1", "", 0},  // matches as a pattern
      {"PC02", "Bob's \"Best\"", "50% _off; --", "2", "", 1},
      {"PC02", "bob's \"best\"", "50% _off; --", "1", "", 0},  // another case
      {"PC03", "Caf\xC3\xA9", "Menu", "1", "", 0}};
  ASSERT_NO_FATAL_FAILURE(StartWith(rows));
  ASSERT_NE(grid_->RightClickCell(4, kAppName), nullptr);
  wt::SendKey('A');
  EXPECT_TRUE(WaitForIgnoreList({"Caf\xE9\\Menu"})) << ::testing::PrintToString(IgnoreList());

  ASSERT_NE(grid_->RightClickCell(0, kAppName), nullptr);
  wt::SendKey('D');
  const wt::MessageBoxContent box = ExpectWarningQuestion();
  ASSERT_NE(box.Box, nullptr);
  wt::SendKey('Y');
  ExpectProgressWindowUsedAndHidden();
  CloseAndExpectExitZero();
  EXPECT_EQ(ReadResultsTable(folder_), (std::vector<Row>{rows[1], rows[3], rows[4]}));
  EXPECT_NE(Ini().find("[Ignore Apps]\r\nCaf\xE9\\Menu=\r\n"), std::string::npos) << Ini();
}

// A row whose AppName holds CR LF would write two lines into the settings file, the second an
// entry that ignores the maker Microsoft. Both commands that add it show the ERROR box instead;
// "&Ignore and Del All" then ends: no question, no row deleted.
TEST_F(GridCommands, AnEntryWithALineBreakIsRefusedAndIgnoreAndDelAllEndsThere) {
  const std::vector<Row> rows = {{"PC01", "Acme", "Tool\r\nMicrosoft", "1", "", 0},
                                 {"PC02", "Acme", "Tool\r\nMicrosoft", "2", "", 0},
                                 {"PC01", "Beta", "Viewer", "3", "", 0}};
  ASSERT_NO_FATAL_FAILURE(StartWith(rows));
  for (const char letter : {'A', 'I'}) {
    SCOPED_TRACE(std::string("menu letter ") + letter);
    ASSERT_NE(grid_->RightClickCell(0, kAppMaker), nullptr);
    wt::SendKey(static_cast<WORD>(letter));
    const wt::MessageBoxContent box = WaitForShownMessageBox(app_->Id());
    ASSERT_NE(box.Box, nullptr);
    EXPECT_EQ(box.Caption, "ERROR");
    EXPECT_EQ(box.Text, "An Ignore List entry can't contain a line break");
    EXPECT_FALSE(ShowsIcon(box.Box));
    EXPECT_TRUE(wt::ClickMessageBoxButton(box.Box, "OK"));
    EXPECT_TRUE(wt::WaitUntil([&] { return !IsWindow(box.Box); }, 5000));
    ExpectNoQuestion();
  }
  ExpectProgressWindowUntouched();
  EXPECT_TRUE(IgnoreList().empty());
  CloseAndExpectExitZero();
  EXPECT_EQ(ReadResultsTable(folder_), rows);
  EXPECT_FALSE(wt::FileExists(folder_ + "\\VELTRASK.INI"));
}

TEST_F(GridCommands, AfterEmptyTableTheCommandsMeetAClosedTable) {
  ASSERT_NO_FATAL_FAILURE(StartWith(kSixRows));
  ASSERT_TRUE(SetClipboardText("before"));
  grid_->ClickCell(1, kAppName);  // a selected row, which closing the table forgets
  wt::PressButton(wt::FindChild(main_, "Button", "Empty Table (Fresh Scans)"));
  ASSERT_TRUE(wt::WaitUntil([&] { return CountRowsNow(folder_) == 0; }, 5000));

  const struct {
    char letter;
    std::vector<std::string> ignoreList;
  } steps[] = {{'R', {}},             // nothing selected: nothing to delete, no question
               {'D', {}},             // the same
               {'A', {"\\"}},         // both values read as empty texts
               {'I', {"\\", "\\"}}};  // added again; the empty selection asks nothing
  for (const auto& step : steps) {
    SCOPED_TRACE(std::string("menu letter ") + step.letter);
    ASSERT_NE(grid_->RightClickCell(1, kAppName), nullptr);
    wt::SendKey(static_cast<WORD>(step.letter));
    ExpectNoQuestion();
    EXPECT_TRUE(WaitForIgnoreList(step.ignoreList)) << ::testing::PrintToString(IgnoreList());
  }
  ExpectProgressWindowUntouched();

  ASSERT_NE(grid_->RightClickCell(1, kAppName), nullptr);
  wt::SendKey('C');
  EXPECT_TRUE(wt::WaitUntil([] { return ClipboardText().empty(); }, 5000)) << ClipboardText();
  ExpectNoQuestion();
  CloseAndExpectExitZero();
  EXPECT_TRUE(ReadResultsTable(folder_).empty());
  EXPECT_NE(Ini().find("[Ignore Apps]\r\n\\=\r\n"), std::string::npos) << Ini();
}

// On the grid's new row ("*", opened by Down on the last row) the commands read the new row's
// cells as typed, not yet posted: Copy the clicked cell, Add to Ignore List its maker and
// application. Nothing is posted by them; closing the program appends the open new row.
TEST_F(GridCommands, OnTheNewRowCopyAndAddToIgnoreListReadTheTypedCells) {
  ASSERT_NO_FATAL_FAILURE(StartWith(kSixRows));
  grid_->ClickCell(5, kAppMaker);
  ASSERT_TRUE(grid_->WaitForKeyboardFocus());
  wt::SendKey(VK_DOWN);
  Sleep(200);
  TypeKeys("newmaker");
  wt::SendKey(VK_TAB);
  TypeKeys("newapp");  // still in the cell editor
  Screenshot("new-row-typed", main_);
  const struct {
    int column;
    const char* text;
  } cells[] = {{kAppName, "newapp"}, {kAppMaker, "newmaker"}, {kVersion, ""}};
  for (const auto& cell : cells) {
    SCOPED_TRACE(cell.text);
    ASSERT_TRUE(SetClipboardText("before"));
    ASSERT_NE(grid_->RightClickCell(6, cell.column), nullptr);
    wt::SendKey('C');
    EXPECT_TRUE(wt::WaitUntil([&] { return ClipboardText() == cell.text; }, 5000))
        << ClipboardText();
  }
  ASSERT_NE(grid_->RightClickCell(6, kAppName), nullptr);
  wt::SendKey('A');
  EXPECT_TRUE(WaitForIgnoreList({"newmaker\\newapp"})) << ::testing::PrintToString(IgnoreList());
  ExpectNoQuestion();
  EXPECT_EQ(CountRowsNow(folder_), 6);
  CloseAndExpectExitZero();
  std::vector<Row> expected = kSixRows;
  expected.push_back({"", "newmaker", "newapp", "", "", 0});
  EXPECT_EQ(ReadResultsTable(folder_), expected);
  EXPECT_NE(Ini().find("[Ignore Apps]\r\nnewmaker\\newapp=\r\n"), std::string::npos) << Ini();
}

TEST_F(GridCommands, CopyGivesTheVerificationCellsNumber) {
  ASSERT_NO_FATAL_FAILURE(StartWith(kSixRows));
  const struct {
    int row, column;
    const char* text;
  } cells[] = {{2, kVerification, "-1"},
               {1, kVerification, "0"},
               {0, kAppPath, "C:\\acme\\tool.exe"},
               {4, kVersion, "1"}};
  for (const auto& cell : cells) {
    SCOPED_TRACE(cell.text);
    ASSERT_TRUE(SetClipboardText("before"));
    ASSERT_NE(grid_->RightClickCell(cell.row, cell.column), nullptr);
    wt::SendKey('C');
    EXPECT_TRUE(wt::WaitUntil([&] { return ClipboardText() == cell.text; }, 5000))
        << ClipboardText();
  }
  CloseAndExpectExitZero();
  EXPECT_EQ(ReadResultsTable(folder_), kSixRows);
}

}  // namespace
}  // namespace admin_test
