// Closing the main window while the grid holds typing, and Ctrl+Delete on the grid's new row,
// driven as a user drives them: cells typed on the keyboard, the window closed by its close
// box, Alt+F4, the "&Close" button or WM_CLOSE, or by the session's end, the boxes answered; the
// results table, the settings file and the program's end checked after.
#include <optional>
#include <string>
#include <vector>

#include "tests/wine/admin/AdminFixture.h"
#include "tests/wine/admin/commands/GridDriver.h"
#include "tests/wine/admin/commands/TableProbe.h"

namespace admin_test {
namespace {

const std::vector<Row> kRows = {{"PC01", "Acme", "Tool", "1.0", "", 1},
                                {"PC01", "Maker", "Editor", "2.0", "", 0},
                                {"PC02", "Beta", "Viewer", "3.0", "", -1}};

// Alt+F4 on the keyboard: it reaches the window that has the focus (the grid's cell editor).
void PressAltF4() {
  INPUT keys[4] = {};
  const WORD sequence[4] = {VK_MENU, VK_F4, VK_F4, VK_MENU};
  for (int i = 0; i < 4; ++i) {
    keys[i].type = INPUT_KEYBOARD;
    keys[i].ki.wVk = sequence[i];
    keys[i].ki.dwFlags = i < 2 ? 0 : KEYEVENTF_KEYUP;
  }
  SendInput(4, keys, sizeof(INPUT));
}

enum class CloseWay { CloseBox, AltF4, CloseButton, WmClose };

class GridClose : public AdminProgram {
protected:
  void StartWith(const std::vector<Row>& rows) {
    ASSERT_NO_FATAL_FAILURE(StartWithRows(rows));
    ASSERT_NE(Grid(), nullptr);
    grid_.emplace(app_->Id(), Grid());
  }

  HWND Editor() { return wt::FindChild(Grid(), "Edit", ""); }

  bool WaitForEditorText(const std::string& text) {
    return wt::WaitUntil([&] { return wt::Text(Editor()) == text; }, 5000);
  }

  // Replaces the current cell's text by typing, as a user who selects it first.
  void TypeOverCell(const std::string& text) {
    wt::SendKey(VK_HOME);
    wt::SendKey(VK_END, /*withShift=*/true);
    TypeKeys(text);
    EXPECT_TRUE(WaitForEditorText(text)) << wt::Text(Editor());
  }

  // A click on a cell, and its text in the cell editor, which has the focus.
  void ClickCellShowing(int row, int column, const std::string& text) {
    grid_->ClickCell(row, column);
    ASSERT_TRUE(grid_->WaitForKeyboardFocus());
    ASSERT_TRUE(WaitForEditorText(text)) << wt::Text(Editor());
  }

  // Down on the last row opens the new row; then the cells from UserName on, by Tab.
  void TypeNewRow(const std::vector<std::string>& cells) {
    ASSERT_NO_FATAL_FAILURE(
        ClickCellShowing(static_cast<int>(kRows.size()) - 1, kUserName, kRows.back().UserName));
    wt::SendKey(VK_DOWN);
    ASSERT_TRUE(WaitForEditorText(""));
    for (size_t c = 0; c < cells.size(); ++c) {
      if (c > 0) wt::SendKey(VK_TAB);
      if (!cells[c].empty()) TypeKeys(cells[c]);
    }
    if (!cells.empty()) EXPECT_TRUE(WaitForEditorText(cells.back())) << wt::Text(Editor());
  }

  // Waits until the grid has the focus and a moment more. Under Wine without a window manager
  // input sent within a moment of a message box's or the menu's closing is sometimes lost,
  // though the focus is back already: the display server's late focus events for the window.
  void WaitForGridFocus() {
    ASSERT_TRUE(grid_->WaitForKeyboardFocus());
    Sleep(300);
  }

  void AskToClose(CloseWay way) {
    switch (way) {
      case CloseWay::CloseBox: PostMessageA(main_, WM_SYSCOMMAND, SC_CLOSE, 0); return;
      case CloseWay::AltF4:
        ASSERT_NO_FATAL_FAILURE(WaitForGridFocus());
        PressAltF4();
        return;
      case CloseWay::CloseButton: {
        HWND button = wt::FindChild(ShowSetupPage(), "Button", "&Close");
        ASSERT_NE(button, nullptr);
        wt::PressButton(button);
        return;
      }
      case CloseWay::WmClose: PostMessageA(main_, WM_CLOSE, 0, 0); return;
    }
  }

  // The application's error box with text, answered with OK.
  void ExpectErrorBox(const std::string& text) {
    const wt::MessageBoxContent box = WaitForShownMessageBox(app_->Id());
    ASSERT_NE(box.Box, nullptr) << "no error box";
    EXPECT_EQ(box.Caption, "Veltrask Admin");
    EXPECT_EQ(box.Text, text);
    EXPECT_EQ(box.Buttons, std::vector<std::string>{"OK"});
    EXPECT_TRUE(ShowsIcon(box.Box));
    EXPECT_TRUE(wt::ClickMessageBoxButton(box.Box, "OK"));
    EXPECT_TRUE(wt::WaitUntil([&] { return !IsWindow(box.Box); }, 5000));
  }

  // The Ctrl+Delete question, answered with the button.
  void CtrlDelete(const std::string& answer) {
    ASSERT_NO_FATAL_FAILURE(WaitForGridFocus());
    wt::SendKey(VK_DELETE, /*withShift=*/false, /*withControl=*/true);
    const wt::MessageBoxContent box = WaitForShownMessageBox(app_->Id());
    ASSERT_NE(box.Box, nullptr) << "no question";
    EXPECT_EQ(box.Caption, "Confirm");
    EXPECT_EQ(box.Text, "Delete record?");
    EXPECT_EQ(box.Buttons, (std::vector<std::string>{"OK", "Cancel"}));
    if (answer == "Cancel") Screenshot("ctrl-delete-on-the-new-row", box.Box);
    EXPECT_TRUE(wt::ClickMessageBoxButton(box.Box, answer));
    EXPECT_TRUE(wt::WaitUntil([&] { return !IsWindow(box.Box); }, 5000));
  }

  void ExpectExitZero() {
    ASSERT_TRUE(app_->WaitForExit(15000));
    EXPECT_EQ(app_->ExitCode(), 0u);
  }

  std::string Ini() { return wt::ReadFile(folder_ + "\\VELTRASK.INI"); }

  std::optional<GridDriver> grid_;
};

struct CloseCase {
  const char* name;
  bool newRow;                     // else an edit of the second row's AppName
  std::vector<std::string> typed;  // the new row's cells from UserName on; the edit's text
  CloseWay way;
  std::vector<Row> table;  // after the program ended
};

void PrintTo(const CloseCase& c, std::ostream* out) { *out << c.name; }

class ClosingWithTyping : public GridClose, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(ClosingWithTyping, PostsTheRowAndEnds) {
  const CloseCase& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(StartWith(kRows));
  if (c.newRow) {
    ASSERT_NO_FATAL_FAILURE(TypeNewRow(c.typed));
  } else {
    ASSERT_NO_FATAL_FAILURE(ClickCellShowing(1, kAppName, kRows[1].AppName));
    TypeOverCell(c.typed.at(0));
  }
  EXPECT_EQ(CountRowsNow(folder_), 3);  // nothing posted before the close
  ASSERT_NO_FATAL_FAILURE(AskToClose(c.way));
  ExpectExitZero();
  EXPECT_EQ(ReadResultsTable(folder_), c.table);
}

std::vector<Row> WithRow(std::vector<Row> rows, const Row& added) {
  rows.push_back(added);
  return rows;
}

std::vector<Row> WithSecondAppName(std::vector<Row> rows, const std::string& appName) {
  rows[1].AppName = appName;
  return rows;
}

INSTANTIATE_TEST_SUITE_P(
    Commands, ClosingWithTyping,
    ::testing::Values(
        CloseCase{"EditByTheCloseBox", false, {"edited"}, CloseWay::CloseBox,
                  WithSecondAppName(kRows, "edited")},
        CloseCase{"EditByAltF4", false, {"edited"}, CloseWay::AltF4,
                  WithSecondAppName(kRows, "edited")},
        // Verification typed last, still in the cell editor.
        CloseCase{"NewRowByAltF4", true, {"pc09", "acme", "", "", "2"}, CloseWay::AltF4,
                  WithRow(kRows, {"pc09", "acme", "", "", "", 2})},
        // From the Scan Setup page: the grid kept the typed row while it was hidden.
        CloseCase{"NewRowByTheCloseButton", true, {"pc09", "acme"}, CloseWay::CloseButton,
                  WithRow(kRows, {"pc09", "acme", "", "", "", 0})},
        CloseCase{"NewRowByWmClose", true, {"", "", "newapp"}, CloseWay::WmClose,
                  WithRow(kRows, {"", "", "newapp", "", "", 0})},
        // Nothing typed: the new row is dropped.
        CloseCase{"UnchangedNewRowByTheCloseBox", true, {}, CloseWay::CloseBox, kRows}),
    [](const ::testing::TestParamInfo<CloseCase>& info) { return info.param.name; });

struct RefusedCase {
  const char* name;
  bool newRow;  // else the second row's Verification
  std::string typed;
  std::string error;            // the error box's text
  std::string cellAfterEscape;  // the last row's (new row) or the second row's Verification
};

void PrintTo(const RefusedCase& c, std::ostream* out) { *out << c.name; }

class ClosingWithARefusedPost : public GridClose,
                                public ::testing::WithParamInterface<RefusedCase> {};

// The close meets the post's error as a move to another row does: the same box; the window
// stays open and the settings are not written yet. Escape drops the typing, and the next close
// writes the settings and ends the program with the table as it was.
TEST_P(ClosingWithARefusedPost, KeepsTheWindowOpenUntilEscape) {
  const RefusedCase& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(StartWith(kRows));
  ASSERT_NE(grid_->RightClickCell(0, kAppName), nullptr);
  wt::SendKey('A');  // "&Add to Ignore List": a settings change for the close to write
  ASSERT_TRUE(wt::WaitUntil([&] { return grid_->ShownMenu() == nullptr; }, 5000));
  ASSERT_NO_FATAL_FAILURE(WaitForGridFocus());  // back from the menu before the next click
  if (c.newRow) {
    ASSERT_NO_FATAL_FAILURE(TypeNewRow({"pc09", "", "", "", c.typed}));
  } else {
    ASSERT_NO_FATAL_FAILURE(ClickCellShowing(1, kVerification, "0"));
    TypeOverCell(c.typed);
  }

  wt::SendKey(VK_UP);
  ASSERT_NO_FATAL_FAILURE(ExpectErrorBox(c.error));
  ASSERT_TRUE(WaitForEditorText(c.typed)) << wt::Text(Editor());

  for (CloseWay way : {CloseWay::CloseBox, CloseWay::AltF4}) {
    ASSERT_NO_FATAL_FAILURE(AskToClose(way));
    ASSERT_NO_FATAL_FAILURE(ExpectErrorBox(c.error));
    EXPECT_FALSE(app_->WaitForExit(300));
    EXPECT_TRUE(wt::IsShown(main_));
    EXPECT_EQ(wt::Text(Editor()), c.typed);
    EXPECT_FALSE(wt::FileExists(folder_ + "\\VELTRASK.INI"));
  }
  Screenshot("refused-post-at-close", main_);

  ASSERT_NO_FATAL_FAILURE(WaitForGridFocus());
  wt::SendKey(VK_ESCAPE);
  EXPECT_TRUE(WaitForEditorText(c.cellAfterEscape)) << wt::Text(Editor());
  AskToClose(CloseWay::CloseBox);
  ExpectExitZero();
  EXPECT_EQ(ReadResultsTable(folder_), kRows);
  EXPECT_NE(Ini().find("[Ignore Apps]\r\nAcme\\Tool=\r\n"), std::string::npos) << Ini();
}

INSTANTIATE_TEST_SUITE_P(
    Commands, ClosingWithARefusedPost,
    ::testing::Values(
        RefusedCase{"NewRowVerificationNoNumber", true, "abc",
                    "'abc' is not a valid integer value.", "-1"},
        RefusedCase{"RowVerificationOutOfRange", false, "70000",
                    "70000 is not a valid value for field 'Verification'. The allowed range is "
                    "-32768 to 32767.",
                    "0"}),
    [](const ::testing::TestParamInfo<RefusedCase>& info) { return info.param.name; });

// Ctrl+Delete on a typed new row asks as on any row. Cancel keeps the row open with all its
// cells; OK drops it, and the table is as it was.
TEST_F(GridClose, CtrlDeleteOnATypedNewRowAsksFirst) {
  ASSERT_NO_FATAL_FAILURE(StartWith(kRows));
  ASSERT_NO_FATAL_FAILURE(TypeNewRow({"pc09", "newmaker"}));
  ASSERT_NO_FATAL_FAILURE(CtrlDelete("Cancel"));
  EXPECT_TRUE(WaitForEditorText("newmaker")) << wt::Text(Editor());
  ASSERT_NO_FATAL_FAILURE(WaitForGridFocus());
  wt::SendKey(VK_TAB, /*withShift=*/true);
  EXPECT_TRUE(WaitForEditorText("pc09")) << wt::Text(Editor());
  EXPECT_EQ(CountRowsNow(folder_), 3);

  ASSERT_NO_FATAL_FAILURE(CtrlDelete("OK"));
  EXPECT_TRUE(WaitForEditorText("PC02")) << wt::Text(Editor());  // the last row's UserName
  AskToClose(CloseWay::CloseBox);
  ExpectExitZero();
  EXPECT_EQ(ReadResultsTable(folder_), kRows);
}

// ---- The end of the session ------------------------------------------------------------------

// Log-off and shutdown as the system sends them: the question whether the session may end, then
// whether it ends. The settings change is a tick on the Scan Setup page.
class SessionEnd : public GridClose {
protected:
  void SetUp() override {
    GridClose::SetUp();
    wineChannels_ = "err+seh";  // the default fixme lines name the block reason's calls
  }

  void TickStealthMode() {
    HWND box = wt::FindChild(ShowSetupPage(), "Button", "&Stealth Mode");
    ASSERT_NE(box, nullptr);
    wt::PressButton(box);
    ASSERT_TRUE(wt::WaitUntil([&] { return SendMessageA(box, BM_GETCHECK, 0, 0) == BST_UNCHECKED; },
                              5000));
  }

  // The system's question (WM_QUERYENDSESSION, as at log-off); true when the answer is yes.
  bool MayTheSessionEnd() {
    DWORD_PTR answer = 0;
    EXPECT_NE(SendMessageTimeoutA(main_, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF, SMTO_NORMAL,
                                  15000, &answer),
              0);
    return answer != FALSE;
  }

  // WM_ENDSESSION: the session ends, or the end was called off.
  void EndSession(bool ends) {
    DWORD_PTR answer = 0;
    EXPECT_NE(SendMessageTimeoutA(main_, WM_ENDSESSION, ends, ENDSESSION_LOGOFF, SMTO_NORMAL,
                                  15000, &answer),
              0);
  }

  // The program's calls that set a reason for the system to show.
  std::vector<std::string> BlockReasonCalls() {
    std::vector<std::string> calls;
    for (const std::string& line : wt::WineChannelLines(app_->Id()))
      if (line.find("ShutdownBlockReasonCreate") != std::string::npos) calls.push_back(line);
    return calls;
  }

  static constexpr const char* kSwitches =
      "[Switches]\r\nUseIgnoreList=1\r\nSearchForExe=1\r\nStealthMode=0\r\nDistribution=\r\n";
};

// The question closes as a close does, while the window stays: the typed row is in the table
// and the settings in the file before the answer (the system may end the process at any time
// after the session's end). The end then writes nothing again and ends the program.
TEST_F(SessionEnd, TheTypedRowAndTheSettingsAreSavedBeforeTheAnswer) {
  ASSERT_NO_FATAL_FAILURE(StartWith(kRows));
  ASSERT_NO_FATAL_FAILURE(TypeNewRow({"pc09", "acme"}));
  ASSERT_NO_FATAL_FAILURE(TickStealthMode());

  EXPECT_TRUE(MayTheSessionEnd());
  EXPECT_TRUE(app_->Running());
  EXPECT_EQ(ReadResultsTable(folder_), WithRow(kRows, {"pc09", "acme", "", "", "", 0}));
  EXPECT_EQ(Ini(), kSwitches);
  EXPECT_TRUE(BlockReasonCalls().empty());

  // A file that the end would overwrite, were it to write again.
  const std::string replaced = "[Switches]\r\nStealthMode=1\r\n";
  ASSERT_TRUE(wt::WriteFile(folder_ + "\\VELTRASK.INI", replaced));
  EndSession(true);
  ExpectExitZero();
  EXPECT_EQ(ReadResultsTable(folder_), WithRow(kRows, {"pc09", "acme", "", "", "", 0}));
  EXPECT_EQ(Ini(), replaced);
}

// A row that can't be posted answers no, with the post's error as the reason that the system
// shows; the error box comes once the question is answered, and the window stays with the
// row, as after a refused close. An end called off lets the program go on; an end forced all
// the same writes the settings, which wait for nothing then, and ends the program.
TEST_F(SessionEnd, ARowThatCantBePostedKeepsTheSessionUntilTheEndIsForced) {
  const std::string error = "'abc' is not a valid integer value.";
  ASSERT_NO_FATAL_FAILURE(StartWith(kRows));
  ASSERT_NO_FATAL_FAILURE(TypeNewRow({"pc09", "", "", "", "abc"}));
  ASSERT_NO_FATAL_FAILURE(TickStealthMode());

  EXPECT_FALSE(MayTheSessionEnd());
  ASSERT_NO_FATAL_FAILURE(ExpectErrorBox(error));
  EXPECT_TRUE(app_->Running());
  EXPECT_TRUE(wt::IsShown(main_));
  EXPECT_EQ(wt::Text(Editor()), "abc");
  EXPECT_FALSE(wt::FileExists(folder_ + "\\VELTRASK.INI"));
  // Wine's ShutdownBlockReasonCreate is a stub that names what it was given.
  const std::vector<std::string> calls = BlockReasonCalls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_NE(calls[0].find(error), std::string::npos) << calls[0];

  EndSession(false);
  EXPECT_FALSE(app_->WaitForExit(300));
  EXPECT_FALSE(MayTheSessionEnd());  // asked again: the same answer and box
  ASSERT_NO_FATAL_FAILURE(ExpectErrorBox(error));

  EndSession(true);
  ExpectExitZero();
  EXPECT_EQ(ReadResultsTable(folder_), kRows);
  EXPECT_EQ(Ini(), kSwitches);
}

}  // namespace
}  // namespace admin_test
