// The grid's model over the real results table (a SQLite file): what it shows, an edit that
// reaches the table, the table's cursor following the grid, deletes, and the notifications of
// changes made behind the grid's back.
#include "winlayer/grid/model/GridModel.h"
#include "winlayer/grid/source/ResultsGridSource.h"

#include <gtest/gtest.h>

#include <functional>

#include "db/Query.h"
#include "ports/Exceptions.h"
#include "tests/unit/db/LongTexts.h"
#include "tests/unit/db/TempResultsDb.h"

namespace {

class ResultsGridSourceTest : public ::testing::Test {
protected:
  void SetUp() override {
    std::string values;
    for (int i = 1; i <= 200; ++i)
      values += std::string(i > 1 ? "," : "") + "('PC" + std::to_string(i % 4) + "', 'Maker', 'App" +
                std::to_string(i) + "', '1.0', 'C:\\a" + std::to_string(i) + ".exe', " +
                std::to_string(i % 3 - 1) + ")";
    temp.Exec("INSERT INTO Results (UserName, AppMaker, AppName, Version, AppPath, Verification) "
              "VALUES " + values);
    table.Open();
    grid.SetColumns({{"UserName", "UserName", 0}, {"AppMaker", "AppMaker", 64},
                     {"AppName", "AppName", 64}, {"Version", "Version", 64},
                     {"Verification", "Verification", 64}, {"AppPath", "AppPath", 64}});
    grid.SetPageRows(20);
    grid.SetSource(&source);
    source.OnDataChanged = [this] { grid.DataChanged(); };
    source.OnCursorMoved = [this](Bookmark row) {
      if (row != 0) grid.GotoRow(row);
    };
  }
  void Follow() {
    if (grid.Current()) source.CurrentRowChanged(*grid.Current());
  }
  TempResultsDb temp;
  Database db{temp.DbPath(), temp.codec};
  TTable table{db};
  ResultsGridSource source{table};
  GridModel grid;
};

}  // namespace

TEST_F(ResultsGridSourceTest, ShowsTheRowsInGridColumnOrder) {
  auto rows = grid.VisibleRows(3);
  ASSERT_EQ(rows.size(), 3u);
  std::vector<std::string> shown;
  for (int c = 0; c < 6; ++c) shown.push_back(rows[1].values[static_cast<size_t>(grid.FieldIndex(c))]);
  EXPECT_EQ(shown, (std::vector<std::string>{"PC2", "Maker", "App2", "1.0", "1", "C:\\a2.exe"}));
  EXPECT_EQ(source.DisplayWidth(grid.FieldIndex(0)), 16);
  EXPECT_EQ(source.ApproxRowCount(), 200);
}

// Texts past the columns' display widths reach the table whole, UserName's cut to 16, whether
// the edit is posted by rowid (the table's cursor elsewhere) or through the table's cursor, and
// come back whole into the editor.
TEST_F(ResultsGridSourceTest, AnEditReachesTheTableWholeAndUserNameCut) {
  using long_texts::kApp, long_texts::kMaker, long_texts::kPath;
  const std::string longestPath = "C:\\" + std::string(40000, 'q');
  const struct {
    int column;
    const char* field;
    std::string text, stored;
  } cases[] = {
      {0, "UserName", "ABCDEFGHIJKLMNOPQRSTUVWXYZ", "ABCDEFGHIJKLMNOP"},
      {1, "AppMaker", kMaker, kMaker},
      {2, "AppName", kApp, kApp},
      {3, "Version", "10.0.12345", "10.0.12345"},
      {3, "Version", "115.0.2 (x64 en-US)", "115.0.2 (x64 en-US)"},
      {5, "AppPath", kPath, kPath},
      {5, "AppPath", longestPath, longestPath},
  };
  Bookmark row = 10;
  for (const bool throughTheCursor : {false, true}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.field) + (throughTheCursor ? " through the cursor" : " by rowid"));
      grid.Press(++row, c.column, false);
      if (throughTheCursor) Follow();
      ASSERT_EQ(table.GetBookmark() == row, throughTheCursor);
      grid.SetEditText(c.text);
      grid.Key(GridKey::Down, false);
      EXPECT_EQ(temp.Column(std::string("SELECT ") + c.field +
                            " FROM Results WHERE rowid = " + std::to_string(row)),
                std::vector<std::string>{c.stored});
      grid.Key(GridKey::Up, false);
      EXPECT_EQ(grid.EditText(), c.stored);
    }
  }
}

TEST_F(ResultsGridSourceTest, AnEditOfVerificationIsANumber) {
  grid.Press(5, 4, false);
  EXPECT_EQ(grid.EditText(), "1");
  grid.SetEditText("-1");
  grid.Key(GridKey::Enter, false);
  EXPECT_EQ(temp.Column("SELECT Verification FROM Results WHERE rowid = 5"),
            (std::vector<std::string>{"-1"}));
  grid.SetEditText("x");
  EXPECT_THROW(grid.Key(GridKey::Enter, false), EDatabaseError);  // not a number
  EXPECT_EQ(grid.Current(), 5);
}

TEST_F(ResultsGridSourceTest, TheTableCursorFollowsTheGridAndBack) {
  grid.Press(7, 0, false);
  Follow();
  EXPECT_EQ(table.GetBookmark(), 7);
  grid.Key(GridKey::LastRow, false);
  Follow();
  EXPECT_EQ(table.GetBookmark(), 200);
  // The export walks the table: the grid's current row follows to the last row.
  table.First();
  EXPECT_EQ(grid.Current(), 1);
  while (!table.Eof()) table.Next();
  EXPECT_EQ(grid.Current(), 200);
}

TEST_F(ResultsGridSourceTest, DeletesAndChangesBehindTheGrid) {
  grid.Press(3, 0, false);
  grid.Press(4, 0, true);
  grid.DeleteRows(grid.DeleteTargets());
  EXPECT_EQ(temp.Column("SELECT count(*) FROM Results"), (std::vector<std::string>{"198"}));
  EXPECT_TRUE(grid.Selection().Empty());
  EXPECT_EQ(grid.VisibleRows(3)[2].bookmark, 5);

  // A statement removes rows: the selection keeps naming them; a delete of a gone row fails.
  grid.Press(8, 0, false);
  TQuery query(db);
  query.SQL().Add("DELETE FROM Results WHERE AppName = :a");
  query.ParamByName("a").SetAsString("App8");
  query.ExecSQL();
  EXPECT_EQ(grid.Selection().Rows(), (std::vector<Bookmark>{8}));
  EXPECT_EQ(grid.Current(), 9);
  EXPECT_THROW(grid.DeleteRows(grid.DeleteTargets()), EDatabaseError);

  table.Close();
  EXPECT_TRUE(grid.Selection().Empty());
  EXPECT_FALSE(grid.Current());
  EXPECT_TRUE(grid.VisibleRows(10).empty());
}

TEST_F(ResultsGridSourceTest, ANewRowIsAppendedThroughTheTable) {
  grid.Key(GridKey::LastRow, false);
  grid.Key(GridKey::Down, false);
  ASSERT_TRUE(grid.OnNewRow());
  grid.SetEditText("NEWPC");
  for (int i = 0; i < 4; ++i) grid.Key(GridKey::Tab, false);
  EXPECT_EQ(grid.SelectedField(), "Verification");
  grid.SetEditText("x");
  EXPECT_THROW(grid.Key(GridKey::Up, false), EDatabaseError);  // not a number: nothing appended
  EXPECT_TRUE(grid.OnNewRow());
  EXPECT_EQ(temp.Column("SELECT count(*) FROM Results"), (std::vector<std::string>{"200"}));
  EXPECT_EQ(table.State(), TDataSetState::Insert);  // still holding the open new row
  grid.SetEditText("7");
  grid.Key(GridKey::Up, false);
  EXPECT_FALSE(grid.OnNewRow());
  EXPECT_EQ(temp.Column("SELECT UserName || '|' || Verification || '|' || ifnull(AppPath, 'null') "
                        "FROM Results WHERE rowid = 201"),
            (std::vector<std::string>{"NEWPC|7|null"}));
  EXPECT_EQ(grid.Current(), 200);
}

TEST_F(ResultsGridSourceTest, ANewRowsTextsAreAppendedWhole) {
  using long_texts::kMaker, long_texts::kPath;
  grid.Key(GridKey::LastRow, false);
  grid.Key(GridKey::Down, false);
  ASSERT_TRUE(grid.OnNewRow());
  grid.SetEditText("Unknown1010101010");
  grid.Key(GridKey::Tab, false);
  grid.SetEditText(kMaker);
  grid.Key(GridKey::Tab, false);
  grid.Key(GridKey::Tab, false);
  grid.SetEditText("115.0.2 (x64 en-US)");
  grid.Key(GridKey::Tab, false);
  grid.Key(GridKey::Tab, false);
  grid.SetEditText(kPath);
  grid.Key(GridKey::Up, false);
  EXPECT_FALSE(grid.OnNewRow());
  EXPECT_EQ(temp.Column("SELECT UserName || '|' || AppMaker || '|' || Version || '|' || AppPath "
                        "FROM Results WHERE rowid = 201"),
            (std::vector<std::string>{"Unknown101010101|" + kMaker + "|115.0.2 (x64 en-US)|" + kPath}));
}

TEST_F(ResultsGridSourceTest, TheTablesNextMovePostsTheOpenEdit) {
  source.OnPostPending = [this] { grid.PostEdit(); };
  grid.Press(6, 2, false);
  Follow();
  grid.SetEditText("Changed");
  EXPECT_EQ(table.State(), TDataSetState::Edit);
  EXPECT_EQ(temp.Column("SELECT AppName FROM Results WHERE rowid = 6"), (std::vector<std::string>{"App6"}));
  table.First();  // the export's first step
  EXPECT_EQ(temp.Column("SELECT AppName FROM Results WHERE rowid = 6"),
            (std::vector<std::string>{"Changed"}));
  EXPECT_EQ(table.State(), TDataSetState::Browse);
  EXPECT_FALSE(grid.EditModified());

  // Escape gives the row back to the table unchanged.
  grid.Press(8, 2, false);
  Follow();
  grid.SetEditText("Dropped");
  grid.Key(GridKey::Escape, false);
  EXPECT_EQ(table.State(), TDataSetState::Browse);
  table.First();
  EXPECT_EQ(temp.Column("SELECT AppName FROM Results WHERE rowid = 8"), (std::vector<std::string>{"App8"}));

  // A text the field refuses: the table's move fails, the edit stays open.
  grid.Press(9, 4, false);
  Follow();
  grid.SetEditText("x");
  EXPECT_THROW(table.First(), EDatabaseError);
  EXPECT_TRUE(grid.EditModified());
}

// While the new row is open the table holds it in insert mode: its fields show the new row's
// cells (not the row current before it), the table's next move appends it when a cell was
// changed and drops it otherwise, and leaving it gives the table back its row.
TEST_F(ResultsGridSourceTest, TheNewRowIsTheTablesRowInInsertMode) {
  source.OnPostPending = [this] { grid.PostEdit(); };
  auto field = [this](const char* name) { return table.FieldByName(name).AsString(); };
  auto openNewRowOn = [this](Bookmark row) {
    grid.Press(row, 0, false);
    Follow();
    grid.Key(GridKey::Insert, false);
  };

  openNewRowOn(7);
  ASSERT_TRUE(grid.OnNewRow());
  EXPECT_EQ(table.State(), TDataSetState::Insert);
  EXPECT_EQ(field("UserName"), "");
  EXPECT_EQ(field("AppName"), "");
  grid.SetEditText("NEWPC");
  grid.Key(GridKey::Tab, false);
  grid.Key(GridKey::Tab, false);
  grid.SetEditText("NewApp");  // typed, the cell not yet left
  EXPECT_EQ(field("UserName"), "NEWPC");
  EXPECT_EQ(field("AppName"), "NewApp");
  EXPECT_EQ(field("AppMaker"), "");
  grid.Key(GridKey::Tab, false);
  grid.Key(GridKey::Tab, false);
  grid.SetEditText("-");  // on the way to a number
  EXPECT_EQ(field("Verification"), "");
  grid.SetEditText("-1");
  EXPECT_EQ(field("Verification"), "-1");
  table.First();  // the export's first step
  EXPECT_FALSE(grid.OnNewRow());
  EXPECT_EQ(temp.Column("SELECT UserName || '|' || AppName || '|' || Verification FROM Results "
                        "WHERE rowid = 201"),
            (std::vector<std::string>{"NEWPC|NewApp|-1"}));
  EXPECT_EQ(table.State(), TDataSetState::Browse);

  // Unchanged, the table's move drops it; Escape and leaving it do too.
  const struct {
    const char* name;
    std::function<void()> leave;
  } drops[] = {
      {"the table moves", [this] { table.First(); }},
      {"escape", [this] { grid.Key(GridKey::Escape, false); }},
      {"up", [this] { grid.Key(GridKey::Up, false); }},
      {"focus lost", [this] { grid.FocusLost(); }},
  };
  for (const auto& drop : drops) {
    openNewRowOn(9);
    ASSERT_EQ(table.State(), TDataSetState::Insert) << drop.name;
    drop.leave();
    EXPECT_EQ(table.State(), TDataSetState::Browse) << drop.name;
    Follow();
    ASSERT_TRUE(grid.Current()) << drop.name;
    EXPECT_EQ(std::vector<std::string>{field("AppName")},
              temp.Column("SELECT AppName FROM Results WHERE rowid = " +
                          std::to_string(*grid.Current())))
        << drop.name;
    EXPECT_EQ(temp.Column("SELECT count(*) FROM Results"), (std::vector<std::string>{"201"}))
        << drop.name;
  }
}
