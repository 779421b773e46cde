// The editor on the current cell: its text comes from the row, a change is posted to the source
// when the cell changes or on Enter, Escape restores it, and a failed post keeps the cell.
#include "tests/unit/grid/FakeGridSource.h"
#include "winlayer/grid/model/GridModel.h"

#include <gtest/gtest.h>

namespace {
// Ten rows, five per page. The third column names a field, "Missing", that the source's names
// lack.
struct Fixture {
  FakeGridSource source{10};
  GridModel grid;
  Fixture() {
    grid.SetColumns({{"UserName", "UserName", 100}, {"AppMaker", "AppMaker", 64},
                     {"Missing", "Missing", 64}});
    grid.SetPageRows(5);
    grid.SetSource(&source);
  }
};
}  // namespace

TEST(GridEdit, ChangedTextIsPostedWhenTheCellChanges) {
  struct Case {
    const char* name;
    void (*leave)(GridModel&);
    int postedField;
    Bookmark newCurrent;
  } cases[] = {
      {"down", [](GridModel& g) { g.Key(GridKey::Down, false); }, 0, 4},
      {"tab", [](GridModel& g) { g.Key(GridKey::Tab, false); }, 0, 3},
      {"enter", [](GridModel& g) { g.Key(GridKey::Enter, false); }, 0, 3},
      {"click", [](GridModel& g) { g.Press(7, 1, false); }, 0, 7},
      {"shift+down", [](GridModel& g) { g.Key(GridKey::Down, true); }, 0, 4},
      {"wheel", [](GridModel& g) { g.MoveBy(2); }, 0, 5},
  };
  // Each case edits row 3, column 0 and then leaves the cell its own way. Tab and Enter keep row
  // 3, Down and Shift+Down reach row 4, the click goes to row 7 and MoveBy(2) to row 5; every
  // route posts the text exactly once.
  for (const Case& c : cases) {
    Fixture f;
    f.grid.Press(3, 0, false);
    EXPECT_EQ(f.grid.EditText(), "UserName3");
    f.grid.SetEditText("PC01");
    EXPECT_TRUE(f.grid.EditModified());
    EXPECT_TRUE(f.source.updates.empty()) << c.name;
    c.leave(f.grid);
    ASSERT_EQ(f.source.updates.size(), 1u) << c.name;
    EXPECT_EQ(f.source.updates[0].row, 3) << c.name;
    EXPECT_EQ(f.source.updates[0].field, c.postedField) << c.name;
    EXPECT_EQ(f.source.updates[0].text, "PC01") << c.name;
    EXPECT_EQ(f.grid.Current(), c.newCurrent) << c.name;
    EXPECT_FALSE(f.grid.EditModified()) << c.name;
    // Pressing row 3 again reloads the editor from the source, which now returns the updated text.
    f.grid.Press(3, 0, false);
    EXPECT_EQ(f.grid.EditText(), "PC01") << c.name;  // the grid shows the posted text
  }
}

// Retyping the cell's own text counts as unchanged, so the first Down posts nothing. Escape
// restores the new row's text, AppMaker4, so the second Down posts nothing either.
TEST(GridEdit, UnchangedTextAndEscapePostNothing) {
  Fixture f;
  f.grid.Press(3, 1, false);
  f.grid.SetEditText("AppMaker3");
  f.grid.Key(GridKey::Down, false);
  f.grid.SetEditText("typo");
  f.grid.Key(GridKey::Escape, false);
  EXPECT_EQ(f.grid.EditText(), "AppMaker4");
  f.grid.Key(GridKey::Down, false);
  EXPECT_TRUE(f.source.updates.empty());
}

TEST(GridEdit, FailedPostKeepsTheCellAndTheText) {
  Fixture f;
  f.grid.Press(3, 0, false);
  f.grid.SetEditText("PC01");
  f.source.failUpdates = true;
  // Down and then a click on another row both fail. The cell stays at row 3, column 0, with the
  // selection only row 3 and the typed text kept.
  EXPECT_THROW(f.grid.Key(GridKey::Down, false), EDatabaseError);
  EXPECT_THROW(f.grid.Press(6, 1, false), EDatabaseError);
  EXPECT_EQ(f.grid.Current(), 3);
  EXPECT_EQ(f.grid.CurrentColumn(), 0);
  EXPECT_EQ(f.grid.Selection().Rows(), (std::vector<Bookmark>{3}));
  EXPECT_EQ(f.grid.EditText(), "PC01");
  // With the flag cleared, the same Down posts the kept text once.
  f.source.failUpdates = false;
  f.grid.Key(GridKey::Down, false);
  EXPECT_EQ(f.source.updates.size(), 1u);
}

TEST(GridEdit, EditSurvivesAChangeElsewhereButNotItsRowsDeletion) {
  Fixture f;
  f.grid.Press(3, 0, false);
  f.grid.SetEditText("PC01");
  // Removing an unrelated row re-reads the data but keeps the editor's unposted text.
  f.source.RemoveBehind(8);
  f.grid.DataChanged();
  EXPECT_EQ(f.grid.EditText(), "PC01");
  // Removing the edited row moves Current to the next existing row, 4, and reloads the editor from
  // it; the typed text is discarded.
  f.source.RemoveBehind(3);
  f.grid.DataChanged();
  EXPECT_EQ(f.grid.Current(), 4);
  EXPECT_EQ(f.grid.EditText(), "UserName4");
  EXPECT_FALSE(f.grid.EditModified());
}

TEST(GridEdit, SelectedFieldAndColumnWithoutField) {
  Fixture f;
  // Before any Press the current cell is row 1's first column.
  EXPECT_EQ(f.grid.SelectedField(), "UserName");
  f.grid.Press(2, 2, false);
  EXPECT_EQ(f.grid.SelectedField(), "Missing");  // a column names its field even when unknown
  EXPECT_EQ(f.grid.EditText(), "");
  f.grid.SetColumns({});
  // With no columns there is no field to name, and an inactive source leaves no current row.
  EXPECT_FALSE(f.grid.SelectedField());
  f.source.active = false;
  f.grid.DataChanged();
  EXPECT_FALSE(f.grid.Current());
}

namespace {
using Fields = std::vector<std::pair<int, std::string>>;

// Twenty rows, five per page. The constructor goes to row 20 and then opens the new row with Down,
// so every case starts on an empty new row in column 0.
struct NewRowFixture {
  FakeGridSource source{20};
  GridModel grid;
  NewRowFixture() {
    grid.SetColumns({{"UserName", "UserName", 100}, {"AppMaker", "AppMaker", 64},
                     {"AppName", "AppName", 64}});
    grid.SetPageRows(5);
    grid.SetSource(&source);
    grid.Key(GridKey::LastRow, false);
    grid.Key(GridKey::Down, false);  // Down on the last row opens the new row
  }
  void Type(const std::string& text) { grid.SetEditText(text); }
};
}  // namespace

TEST(GridNewRow, OpensBelowTheLastRow) {
  NewRowFixture f;
  EXPECT_TRUE(f.grid.OnNewRow());
  EXPECT_FALSE(f.grid.Current());
  // With five page rows, rows 17 to 20 sit above the new row, which takes the fifth place.
  EXPECT_EQ(f.grid.Top(), 17);
  auto rows = f.grid.VisibleRows(5);
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_EQ(rows.back().bookmark, GridModel::kNewRow);
  EXPECT_EQ(rows.back().values, (std::vector<std::string>{"", "", ""}));
  // The new row is no rowid the source knows, so there is nothing to delete.
  EXPECT_TRUE(f.grid.DeleteTargets().empty());
}

TEST(GridNewRow, LeavingAppendsAChangedRowAndDropsAnUnchangedOne) {
  struct Case {
    const char* name;
    void (*act)(NewRowFixture&);
    Fields inserted;  // empty: nothing appended
    std::optional<Bookmark> current;
    bool stillNew;
  } cases[] = {
      {"type, tab, type, up",
       [](NewRowFixture& f) {
         f.Type("PC9");
         f.grid.Key(GridKey::Tab, false);
         f.grid.Key(GridKey::Tab, false);
         f.Type("App");
         f.grid.Key(GridKey::Up, false);
       },
       {{0, "PC9"}, {2, "App"}}, 20, false},
      {"type, down", [](NewRowFixture& f) { f.Type("PC9"); f.grid.Key(GridKey::Down, false); },
       {{0, "PC9"}}, 21, false},
      {"type, enter", [](NewRowFixture& f) { f.Type("PC9"); f.grid.Key(GridKey::Enter, false); },
       {{0, "PC9"}}, 21, false},
      {"type, click a row", [](NewRowFixture& f) { f.Type("PC9"); f.grid.Press(18, 1, false); },
       {{0, "PC9"}}, 18, false},
      {"type, escape", [](NewRowFixture& f) { f.Type("PC9"); f.grid.Key(GridKey::Escape, false); },
       {}, 20, false},
      {"unchanged, up", [](NewRowFixture& f) { f.grid.Key(GridKey::Up, false); }, {}, 20, false},
      {"unchanged, focus lost", [](NewRowFixture& f) { f.grid.FocusLost(); }, {}, 20, false},
      {"changed, focus lost", [](NewRowFixture& f) { f.Type("x"); f.grid.FocusLost(); }, {},
       std::nullopt, true},
      {"type, tab past the end",
       [](NewRowFixture& f) {
         f.Type("PC9");
         for (int i = 0; i < 3; ++i) f.grid.Key(GridKey::Tab, false);
       },
       {{0, "PC9"}}, std::nullopt, true},
      {"unchanged, down", [](NewRowFixture& f) { f.grid.Key(GridKey::Down, false); }, {},
       std::nullopt, true},
  };
  for (const Case& c : cases) {
    NewRowFixture f;
    c.act(f);
    if (c.inserted.empty()) {
      EXPECT_TRUE(f.source.inserts.empty()) << c.name;
    } else {
      ASSERT_EQ(f.source.inserts.size(), 1u) << c.name;
      EXPECT_EQ(f.source.inserts[0], c.inserted) << c.name;
      // The fake hands out 21 as the append's rowid, one past the 20 rows.
      EXPECT_TRUE(f.source.Exists(21)) << c.name;
    }
    EXPECT_EQ(f.grid.Current(), c.current) << c.name;
    EXPECT_EQ(f.grid.OnNewRow(), c.stillNew) << c.name;
  }
}

TEST(GridNewRow, InsertKeyFailuresAndClosing) {
  FakeGridSource source{20};
  GridModel grid;
  grid.SetColumns({{"UserName", "UserName", 100}, {"Missing", "Missing", 64}});
  grid.SetPageRows(5);
  grid.SetSource(&source);
  grid.Press(3, 0, false);
  // Insert opens the new row from any row, here row 3, and clears the selection.
  grid.Key(GridKey::Insert, false);
  EXPECT_TRUE(grid.OnNewRow());
  EXPECT_TRUE(grid.Selection().Empty());
  grid.Key(GridKey::Tab, false);
  grid.SetEditText("ignored");  // a column without a field takes nothing
  // Column 1 maps to no field, so typing there leaves the new row unmodified.
  EXPECT_FALSE(grid.NewRowModified());
  grid.Key(GridKey::BackTab, false);
  grid.SetEditText("PC9");
  source.failUpdates = true;
  // A failed Insert keeps the new row open with its typed text.
  EXPECT_THROW(grid.Key(GridKey::Up, false), EDatabaseError);
  EXPECT_TRUE(grid.OnNewRow());
  EXPECT_EQ(grid.EditText(), "PC9");
  source.active = false;
  // Once the source turns inactive, the new row closes without ever being inserted.
  grid.DataChanged();
  EXPECT_FALSE(grid.OnNewRow());
  EXPECT_TRUE(source.inserts.empty());
}

// Closing the grid's window leaves the current row: an edit or a typed new row reaches the
// source as a move would, an unchanged new row is dropped.
TEST(GridLeaveRow, PostsTheEditAppendsATypedNewRowAndDropsAnUnchangedOne) {
  struct Case {
    const char* name;
    void (*act)(NewRowFixture&);
    std::vector<Bookmark> updatedRows;
    Fields inserted;  // empty: nothing appended
    std::optional<Bookmark> current;
  } cases[] = {
      {"edit of a row", [](NewRowFixture& f) { f.grid.Press(18, 1, false); f.Type("Acme"); },
       {18}, {}, 18},
      {"row not edited", [](NewRowFixture& f) { f.grid.Press(18, 1, false); }, {}, {}, 18},
      {"typed new row",
       [](NewRowFixture& f) {
         f.Type("PC9");
         f.grid.Key(GridKey::Tab, false);
         f.Type("Acme");  // still in the editor
       },
       {}, {{0, "PC9"}, {1, "Acme"}}, 21},
      {"unchanged new row", [](NewRowFixture&) {}, {}, {}, 20},
  };
  for (const Case& c : cases) {
    NewRowFixture f;
    c.act(f);
    f.grid.LeaveRow();
    std::vector<Bookmark> updated;
    for (const auto& update : f.source.updates) updated.push_back(update.row);
    EXPECT_EQ(updated, c.updatedRows) << c.name;
    if (c.inserted.empty())
      EXPECT_TRUE(f.source.inserts.empty()) << c.name;
    else
      EXPECT_EQ(f.source.inserts, std::vector<Fields>{c.inserted}) << c.name;
    EXPECT_FALSE(f.grid.OnNewRow()) << c.name;
    EXPECT_FALSE(f.grid.EditModified()) << c.name;
    EXPECT_EQ(f.grid.Current(), c.current) << c.name;
  }
}

// A post that fails keeps the row open with what was typed; Escape then drops it, and leaving
// again posts nothing and fails no more.
TEST(GridLeaveRow, AFailedPostKeepsTheRowUntilEscape) {
  const struct {
    const char* name;
    bool newRow;
  } cases[] = {{"edit of a row", false}, {"typed new row", true}};
  for (const auto& c : cases) {
    NewRowFixture f;
    // For an edit, pressing row 18 first leaves the unchanged new row, which drops it; for a new
    // row, the typing goes into it directly.
    if (!c.newRow) f.grid.Press(18, 1, false);
    f.Type("bad");
    f.source.failUpdates = true;
    EXPECT_THROW(f.grid.LeaveRow(), EDatabaseError) << c.name;
    EXPECT_EQ(f.grid.OnNewRow(), c.newRow) << c.name;
    EXPECT_TRUE(f.grid.EditModified()) << c.name;
    EXPECT_EQ(f.grid.EditText(), "bad") << c.name;
    // Escape discards the typed text, so the second LeaveRow has nothing to post.
    f.grid.Key(GridKey::Escape, false);
    EXPECT_NO_THROW(f.grid.LeaveRow()) << c.name;
    EXPECT_FALSE(f.grid.OnNewRow()) << c.name;
    EXPECT_TRUE(f.source.updates.empty()) << c.name;
    EXPECT_TRUE(f.source.inserts.empty()) << c.name;
    // The new row case falls back to row 20, column 0, and the edit case stays on row 18, column
    // 1.
    EXPECT_EQ(f.grid.EditText(), c.newRow ? "UserName20" : "AppMaker18") << c.name;
  }
}
