// The grid control under Wine, over a real Results.db, driven with the mouse and the keyboard:
// what it shows, the selection rules, the right click and the popup from the keyboard,
// Ctrl+Delete with its question, an edit reaching the table, titles and column sizing, and a
// table of a million rows. Screenshots go to <build>/tests/wine/grid/screenshots.
#include "tests/wine/grid/GridHost.h"

#include <gtest/gtest.h>

#include "db/Query.h"
#include "tests/wine/harness/Driver.h"

#include <atomic>
#include <thread>

using gridtest::GridHost;
using gridtest::QueryValue;

namespace {

using Rows = std::vector<Bookmark>;

class GridControl : public ::testing::Test {
protected:
  void SetUp() override {
    folder = wt::FreshWorkFolder(wt::CurrentTestName());
    gridtest::MakeResultsDb(folder, 50);
    host = std::make_unique<GridHost>(folder + "\\Results.db");
  }
  std::string Count() { return QueryValue(host->DbPath(), "SELECT count(*) FROM Results"); }
  // Presses Ctrl+Delete and answers the question with the button; returns the question.
  wt::MessageBoxContent CtrlDelete(const std::string& answer) {
    wt::MessageBoxContent seen;
    std::atomic<bool> answered{false};
    std::thread responder([&] {
      seen = wt::WaitForMessageBox(GetCurrentProcessId(), 5000);
      if (seen.Box) wt::ClickMessageBoxButton(seen.Box, answer);
      answered = true;
    });
    host->Key(VK_DELETE, false, true);
    // The answer is handled here, in this thread's loop, and the responder waits for that.
    while (!answered) host->Pump(20);
    responder.join();
    host->Pump();
    return seen;
  }
  std::string folder;
  std::unique_ptr<GridHost> host;
};

}  // namespace

TEST_F(GridControl, ShowsTitlesRowsAndTheCurrentCellInTheEditor) {
  TDBGrid& grid = host->grid;
  EXPECT_EQ(grid.TopBookmark(), 1);
  EXPECT_EQ(grid.CurrentBookmark(), 1);
  EXPECT_EQ(grid.SelectedField(), "UserName");
  EXPECT_TRUE(grid.SelectedRows().Empty());
  // UserName: 16 average characters of the font plus the margins; the others 64 pixels.
  HDC dc = GetDC(grid.Handle());
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageA(grid.Handle(), WM_GETFONT, 0, 0)));
  TEXTMETRICA metrics{};
  GetTextMetricsA(dc, &metrics);
  SelectObject(dc, old);
  ReleaseDC(grid.Handle(), dc);
  EXPECT_EQ(grid.Columns()[0].width, 16 * metrics.tmAveCharWidth + 4);
  for (size_t c = 1; c < 6; ++c) EXPECT_EQ(grid.Columns()[c].width, 64) << c;
  HWND editor = host->Editor();
  ASSERT_NE(editor, nullptr);
  EXPECT_TRUE(IsWindowVisible(editor));
  EXPECT_EQ(wt::Text(editor), "PC1");
  EXPECT_EQ(GetFocus(), editor);
  host->Screenshot("grid-start");
}

TEST_F(GridControl, ClicksCtrlClicksAndShiftArrows) {
  host->Click(4, 0);  // the fifth row
  EXPECT_EQ(host->Selection(), (Rows{5}));
  EXPECT_EQ(host->grid.CurrentBookmark(), 5);
  host->Click(1, 2, false, true);  // Ctrl: the top one, then the middle one
  host->Click(2, 1, false, true);
  EXPECT_EQ(host->Selection(), (Rows{2, 3, 5}));
  EXPECT_EQ(host->grid.CurrentBookmark(), 3);
  EXPECT_EQ(host->grid.SelectedField(), "AppMaker");
  host->Click(4, 0, false, true);  // Ctrl again on a selected row deselects it
  EXPECT_EQ(host->Selection(), (Rows{2, 3}));
  host->Screenshot("grid-ctrl-clicks");

  host->Click(6, -1);  // the indicator: the row, the column stays
  EXPECT_EQ(host->Selection(), (Rows{7}));
  EXPECT_EQ(host->grid.CurrentColumn(), 0);
  host->Key(VK_DOWN, true);
  host->Key(VK_DOWN, true);
  EXPECT_EQ(host->Selection(), (Rows{7, 8, 9}));
  host->Key(VK_UP, true);
  EXPECT_EQ(host->Selection(), (Rows{7, 8}));
  host->Screenshot("grid-shift-down");
  host->Key(VK_DOWN);
  EXPECT_TRUE(host->Selection().empty());
  EXPECT_EQ(host->grid.CurrentBookmark(), 9);
  host->Key(VK_NEXT);
  host->Key(VK_END, false, true);
  EXPECT_EQ(host->grid.CurrentBookmark(), 50);
  host->Key(VK_HOME, false, true);
  EXPECT_EQ(host->grid.CurrentBookmark(), 1);
  EXPECT_TRUE(host->errors.empty());
}

TEST_F(GridControl, RightClickSelectsBeforeThePopupAndTheKeyboardPopupChangesNothing) {
  host->Click(2, 0);
  host->Click(4, 0, false, true);
  EXPECT_EQ(host->Selection(), (Rows{3, 5}));
  host->Click(6, 2, true);
  ASSERT_EQ(host->selectionAtPopup.size(), 1u);
  EXPECT_EQ(host->selectionAtPopup[0], (Rows{7}));
  EXPECT_EQ(host->grid.CurrentBookmark(), 7);
  EXPECT_EQ(host->grid.SelectedField(), "AppName");

  host->Click(1, 2, false, true);  // now 2 and 7 selected, 2 current
  host->Key(VK_APPS);
  host->Key(VK_F10, true);
  ASSERT_EQ(host->selectionAtPopup.size(), 3u);
  EXPECT_EQ(host->selectionAtPopup[1], (Rows{2, 7}));
  EXPECT_EQ(host->selectionAtPopup[2], (Rows{2, 7}));
  EXPECT_EQ(host->grid.CurrentBookmark(), 2);
}

TEST_F(GridControl, CtrlDeleteAsksAndDeletesTheSelectedRows) {
  host->Click(1, 0);
  host->Click(2, 0, false, true);
  wt::MessageBoxContent box = CtrlDelete("Cancel");
  EXPECT_EQ(box.Text, "Delete all selected records?");
  EXPECT_EQ(box.Caption, "Confirm");
  EXPECT_EQ(box.Buttons, (std::vector<std::string>{"OK", "Cancel"}));
  EXPECT_EQ(Count(), "50");
  EXPECT_EQ(host->Selection(), (Rows{2, 3}));

  box = CtrlDelete("OK");
  EXPECT_EQ(Count(), "48");
  EXPECT_EQ(QueryValue(host->DbPath(), "SELECT count(*) FROM Results WHERE rowid IN (2, 3)"), "0");
  EXPECT_TRUE(host->Selection().empty());
  EXPECT_EQ(host->grid.CurrentBookmark(), 4);

  // None selected: the current row, with the one-row question.
  box = CtrlDelete("OK");
  EXPECT_EQ(box.Text, "Delete record?");
  EXPECT_EQ(Count(), "47");
  EXPECT_EQ(QueryValue(host->DbPath(), "SELECT count(*) FROM Results WHERE rowid = 4"), "0");
  host->Screenshot("grid-after-delete");
}

// The new row asks the same question. Cancel keeps it open with its cells (the question taking
// the focus does not drop even an unchanged one); OK drops it and the table is unchanged.
TEST_F(GridControl, CtrlDeleteOnTheNewRowAsksFirst) {
  host->Key(VK_END, false, true);
  for (const char* typed : {"", "NEWPC"}) {
    SCOPED_TRACE(std::string("typed: ") + typed);
    host->Key(VK_DOWN);  // Down on the last row: the new row
    ASSERT_FALSE(host->grid.CurrentBookmark());
    wt::TypeText(host->Editor(), typed);
    host->Pump();
    wt::MessageBoxContent box = CtrlDelete("Cancel");
    EXPECT_EQ(box.Text, "Delete record?");
    EXPECT_EQ(box.Caption, "Confirm");
    EXPECT_EQ(box.Buttons, (std::vector<std::string>{"OK", "Cancel"}));
    EXPECT_FALSE(host->grid.CurrentBookmark());
    EXPECT_EQ(host->Table().State(), TDataSetState::Insert);
    EXPECT_EQ(wt::Text(host->Editor()), typed);
    EXPECT_EQ(GetFocus(), host->Editor());

    box = CtrlDelete("OK");
    EXPECT_EQ(box.Text, "Delete record?");
    EXPECT_EQ(host->grid.CurrentBookmark(), 50);
    EXPECT_EQ(host->Table().State(), TDataSetState::Browse);
    EXPECT_EQ(Count(), "50");
  }
  EXPECT_TRUE(host->errors.empty());
}

TEST_F(GridControl, AnEditInACellReachesTheTable) {
  host->Click(1, 2);  // row 2, AppName
  HWND editor = host->Editor();
  EXPECT_EQ(wt::Text(editor), "App2");
  SendMessageA(editor, EM_SETSEL, 0, -1);
  wt::TypeText(editor, "Edited");
  host->Pump();
  host->Screenshot("grid-editing");
  EXPECT_EQ(QueryValue(host->DbPath(), "SELECT AppName FROM Results WHERE rowid = 2"), "App2");
  host->Key(VK_DOWN);
  EXPECT_EQ(QueryValue(host->DbPath(), "SELECT AppName FROM Results WHERE rowid = 2"), "Edited");
  EXPECT_EQ(host->grid.CurrentBookmark(), 3);

  // Tab and Shift+Tab move between cells; Escape restores an edit; Enter posts one.
  host->Key(VK_TAB);
  EXPECT_EQ(host->grid.SelectedField(), "Version");
  SendMessageA(host->Editor(), EM_SETSEL, 0, -1);
  wt::TypeText(host->Editor(), "9.9");
  host->Pump();
  host->Key(VK_ESCAPE);
  EXPECT_EQ(wt::Text(host->Editor()), "1.3");
  host->Key(VK_TAB, true);
  EXPECT_EQ(host->grid.SelectedField(), "AppName");
  SendMessageA(host->Editor(), EM_SETSEL, 0, -1);
  wt::TypeText(host->Editor(), "Posted");
  host->Pump();
  host->Key(VK_RETURN);
  EXPECT_EQ(QueryValue(host->DbPath(), "SELECT AppName FROM Results WHERE rowid = 3"), "Posted");
  EXPECT_EQ(QueryValue(host->DbPath(), "SELECT Version FROM Results WHERE rowid = 3"), "1.3");
  // An open edit is posted through the grid's own call (the export does it).
  SendMessageA(host->Editor(), EM_SETSEL, 0, -1);
  wt::TypeText(host->Editor(), "ByCall");
  host->Pump();
  host->grid.PostEdit();
  EXPECT_EQ(QueryValue(host->DbPath(), "SELECT AppName FROM Results WHERE rowid = 3"), "ByCall");
  EXPECT_TRUE(host->errors.empty());
}

TEST_F(GridControl, TitleClicksAndColumnSizing) {
  host->Click(3, 1);
  host->Click(-1, 2);
  EXPECT_EQ(host->titleClicks, (std::vector<int>{2}));
  EXPECT_EQ(host->Selection(), (Rows{4}));
  EXPECT_EQ(host->grid.CurrentBookmark(), 4);
  EXPECT_EQ(host->grid.CurrentColumn(), 1);

  const RECT title = host->grid.CellRect(-1, 1);
  POINT from{title.right, (title.top + title.bottom) / 2};
  ClientToScreen(host->grid.Handle(), &from);
  host->Drag(from, {from.x + 40, from.y});
  EXPECT_EQ(host->grid.Columns()[1].width, 104);
  EXPECT_EQ(host->titleClicks.size(), 1u);
  host->Screenshot("grid-resized-column");
}

TEST_F(GridControl, SelectionStaysVisibleWithoutTheFocusAndClosingEmptiesIt) {
  host->Click(1, 0);
  host->Click(3, 0, false, true);
  HWND other = CreateWindowExA(0, "EDIT", "", WS_CHILD | WS_VISIBLE, 0, 0, 1, 1, host->window,
                               nullptr, GetModuleHandleA(nullptr), nullptr);
  SetFocus(other);
  host->Pump();
  EXPECT_EQ(host->Selection(), (Rows{2, 4}));
  host->Screenshot("grid-no-focus");
  host->Table().Close();
  host->Pump();
  EXPECT_TRUE(host->Selection().empty());
  EXPECT_FALSE(host->grid.CurrentBookmark());
  EXPECT_EQ(host->grid.SelectedField(), "UserName");
  host->Screenshot("grid-closed");
}

TEST(GridMillionRows, OpensScrollsAndSelects) {
  const std::string folder = wt::FreshWorkFolder(wt::CurrentTestName());
  gridtest::MakeResultsDb(folder, 1'000'000);
  GridHost host(folder + "\\Results.db");
  EXPECT_EQ(host.grid.CurrentBookmark(), 1);

  host.Key(VK_END, false, true);
  EXPECT_EQ(host.grid.CurrentBookmark(), 1'000'000);
  host.Screenshot("grid-million-end");
  host.Key(VK_PRIOR);
  ASSERT_TRUE(host.grid.CurrentBookmark());
  EXPECT_LT(*host.grid.CurrentBookmark(), 1'000'000);

  SendMessageA(host.grid.Handle(), WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 5000), 0);
  host.Pump();
  ASSERT_TRUE(host.grid.CurrentBookmark());
  EXPECT_NEAR(static_cast<double>(*host.grid.CurrentBookmark()), 500'000.0, 10'000.0);
  const Bookmark middle = *host.grid.TopBookmark();
  host.Click(2, 2);
  EXPECT_EQ(host.Selection(), (Rows{middle + 2}));
  host.Key(VK_DOWN, true);
  EXPECT_EQ(host.Selection(), (Rows{middle + 2, middle + 3}));
  SendMessageA(host.grid.Handle(), WM_MOUSEWHEEL, static_cast<WPARAM>(static_cast<WORD>(-WHEEL_DELTA * 3)) << 16, 0);
  host.Pump();
  EXPECT_EQ(host.grid.CurrentBookmark(), middle + 6);
  EXPECT_EQ(host.Selection(), (Rows{middle + 2, middle + 3}));
  host.Screenshot("grid-million-middle");

  host.Key(VK_HOME, false, true);
  EXPECT_EQ(host.grid.CurrentBookmark(), 1);
  EXPECT_TRUE(host.errors.empty());
}

TEST_F(GridControl, FollowsTheTableCursorAndChangesBehindIt) {
  host->Click(2, 0);
  host->Click(4, 0, false, true);
  SendMessageA(host->Editor(), EM_SETSEL, 0, -1);
  wt::TypeText(host->Editor(), "PC99");  // an edit left open on row 5
  host->Pump();
  // An export walks the table: it posts the open edit first; the grid's current row ends on
  // the last row; the selection stays.
  TTable& table = host->Table();
  for (table.First(); !table.Eof(); table.Next()) {
  }
  host->Pump();
  EXPECT_EQ(QueryValue(host->DbPath(), "SELECT UserName FROM Results WHERE rowid = 5"), "PC99");
  EXPECT_EQ(host->grid.CurrentBookmark(), 50);
  EXPECT_EQ(host->Selection(), (Rows{3, 5}));
  // Rows removed by a statement leave the grid at its next read; the selection still names them.
  host->Key(VK_HOME, false, true);
  host->Click(2, 0);
  TQuery query(host->Db());
  query.SQL().Add("DELETE FROM Results WHERE rowid <= :last");
  query.ParamByName("last").SetAsInteger(10);
  query.ExecSQL();
  host->Pump();
  EXPECT_EQ(host->grid.TopBookmark(), 11);
  EXPECT_EQ(host->grid.CurrentBookmark(), 11);
  EXPECT_EQ(host->Selection(), (Rows{3}));
  EXPECT_EQ(table.GetBookmark(), 11);
  host->Screenshot("grid-after-statement");
}

TEST_F(GridControl, ANewRowIsAppendedWhenChangedAndDroppedOnExitWhenNot) {
  host->Key(VK_END, false, true);
  host->Key(VK_DOWN);  // Down on the last row: a new row below it
  EXPECT_FALSE(host->grid.CurrentBookmark());
  SendMessageA(host->Editor(), EM_SETSEL, 0, -1);
  wt::TypeText(host->Editor(), "NEWPC");
  host->Pump();
  host->Key(VK_TAB);
  host->Key(VK_TAB);
  wt::TypeText(host->Editor(), "NewApp");
  host->Pump();
  host->Screenshot("grid-new-row");
  EXPECT_EQ(Count(), "50");
  host->Key(VK_UP);
  EXPECT_EQ(Count(), "51");
  EXPECT_EQ(QueryValue(host->DbPath(),
                       "SELECT UserName || '|' || AppName || '|' || ifnull(AppMaker, 'null') "
                       "FROM Results ORDER BY rowid DESC LIMIT 1"),
            "NEWPC|NewApp|null");
  EXPECT_EQ(host->grid.CurrentBookmark(), 50);

  // Unchanged, the new row is dropped when the focus leaves the grid.
  host->Key(VK_END, false, true);
  host->Key(VK_DOWN);
  EXPECT_FALSE(host->grid.CurrentBookmark());
  HWND other = CreateWindowExA(0, "EDIT", "", WS_CHILD | WS_VISIBLE, 0, 0, 1, 1, host->window,
                               nullptr, GetModuleHandleA(nullptr), nullptr);
  SetFocus(other);
  host->Pump();
  EXPECT_EQ(host->grid.CurrentBookmark(), 51);
  EXPECT_EQ(Count(), "51");

  // A text its field cannot take: the error is reported and the new row stays open.
  SetFocus(host->grid.Handle());
  host->Pump();
  host->Key(VK_INSERT);
  EXPECT_FALSE(host->grid.CurrentBookmark());
  for (int i = 0; i < 6 && host->grid.SelectedField() != "Verification"; ++i) host->Key(VK_TAB);
  EXPECT_EQ(host->grid.SelectedField(), "Verification");
  wt::TypeText(host->Editor(), "abc");
  host->Pump();
  host->Key(VK_UP);
  EXPECT_EQ(host->errors.size(), 1u);
  EXPECT_FALSE(host->grid.CurrentBookmark());
  EXPECT_EQ(Count(), "51");
  host->Key(VK_ESCAPE);
  EXPECT_EQ(host->grid.CurrentBookmark(), 51);
}

TEST(GridNarrow, TabScrollsTheColumnsIntoView) {
  const std::string folder = wt::FreshWorkFolder(wt::CurrentTestName());
  gridtest::MakeResultsDb(folder, 20);
  GridHost host(folder + "\\Results.db", 260, 200);
  for (int i = 0; i < 5; ++i) host.Key(VK_TAB);
  EXPECT_EQ(host.grid.SelectedField(), "AppPath");
  HWND editor = host.Editor();
  ASSERT_TRUE(IsWindowVisible(editor));
  EXPECT_EQ(wt::Text(editor), "C:\\App1.exe");
  RECT client, place = wt::RectInParent(editor);
  GetClientRect(host.grid.Handle(), &client);
  EXPECT_LE(place.right, client.right);
  EXPECT_GE(place.left, host.grid.CellRect(0, -1).right);
  host.Screenshot("grid-narrow-scrolled");
  host.Key(VK_TAB, true);
  host.Key(VK_HOME, false, true);
  for (int i = 0; i < 4; ++i) host.Key(VK_TAB, true);
  EXPECT_EQ(host.grid.SelectedField(), "UserName");
  EXPECT_TRUE(IsWindowVisible(host.Editor()));
  host.Screenshot("grid-narrow-back");
}

// At the table's last row a taller window shows the rows before it, as many as fit, with the
// last row at the bottom; a lower one keeps the current row in view.
TEST(GridResize, ATallerWindowAtTheLastRowFillsTheGrid) {
  const std::string folder = wt::FreshWorkFolder(wt::CurrentTestName());
  gridtest::MakeResultsDb(folder, 300);
  GridHost host(folder + "\\Results.db", 620, 240);
  host.Key(VK_END, false, true);
  ASSERT_EQ(host.grid.CurrentBookmark(), 300);
  const int rowHeight = host.grid.CellRect(1, 0).top - host.grid.CellRect(0, 0).top;
  const int titleHeight = host.grid.CellRect(0, 0).top;
  auto wholeRows = [&] {
    RECT client;
    GetClientRect(host.grid.Handle(), &client);
    return (client.bottom - titleHeight) / rowHeight;
  };
  auto resizeClient = [&](int height) {
    RECT frame{0, 0, 620, height};
    AdjustWindowRect(&frame, WS_OVERLAPPEDWINDOW, FALSE);
    SetWindowPos(host.window, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOMOVE | SWP_NOZORDER);
    host.Pump();
  };
  EXPECT_EQ(host.grid.TopBookmark(), 300 - (wholeRows() - 1));

  for (int height : {600, 900, 300}) {
    resizeClient(height);
    const int rows = wholeRows();
    ASSERT_GT(rows, 5) << height;
    EXPECT_EQ(host.grid.TopBookmark(), 300 - (rows - 1)) << height;
    EXPECT_EQ(host.grid.CurrentBookmark(), 300) << height;
    host.Screenshot("grid-resized-" + std::to_string(height));
  }
  // Away from the end the top row stays where it was, and the current row stays on the page.
  host.Key(VK_HOME, false, true);
  resizeClient(900);
  EXPECT_EQ(host.grid.TopBookmark(), 1);
  for (int i = 0; i < 3; ++i) host.Key(VK_NEXT);
  const Bookmark current = *host.grid.CurrentBookmark();
  resizeClient(240);
  ASSERT_TRUE(host.grid.TopBookmark());
  EXPECT_LE(*host.grid.TopBookmark(), current);
  EXPECT_GE(*host.grid.TopBookmark() + wholeRows() - 1, current);
  EXPECT_TRUE(host.errors.empty());
}
