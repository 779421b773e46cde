// The commands and the export while the grid's new row ("*") is the current row: the grid's
// model over resultsTbl as the program links them, then Copy, Add to Ignore List and CSV
// Output on the real table. Each reads or posts the new row, never the row current before it.
// Closing the main window leaves the grid's row the same way: the typed row reaches the table
// or the post's error leaves it open.
#include <gtest/gtest.h>

#include "CommandRecorders.h"
#include "ResultsFixture.h"
#include "admin/logic/results/CsvExport.h"
#include "admin/logic/results/GridCommands.h"
#include "ports/Exceptions.h"
#include "winlayer/grid/model/GridModel.h"
#include "winlayer/grid/source/ResultsGridSource.h"

namespace {

constexpr const char* kOldRows =
    "\"PC1\",\"Maker1\",\"App1\",\"\",0,\"\"\r\n"
    "\"PC2\",\"Maker2\",\"App2\",\"\",1,\"\"\r\n";

class GridNewRowCommandsTest : public ::testing::Test, public ResultsFixture {
protected:
  void SetUp() override {
    AddRow("PC1", "Maker1", "App1");
    AddRow("PC2", "Maker2", "App2", 1);
    resultsTbl.Open();
    // The links the grid control makes (without its window, whose refresh runs at once here).
    grid.SetColumns({{"UserName", "UserName", 0}, {"AppMaker", "AppMaker", 64},
                     {"AppName", "AppName", 64}, {"Version", "Version", 64},
                     {"Verification", "Verification", 64}, {"AppPath", "AppPath", 64}});
    grid.SetPageRows(10);
    grid.SetSource(&source);
    source.OnDataChanged = [this] { grid.DataChanged(); };
    source.OnCursorMoved = [this](Bookmark row) { if (row != 0) grid.GotoRow(row); };
    source.OnPostPending = [this] { grid.PostEdit(); };
    grid.Press(2, 0, false);  // the last row current, then Down: the new row below it
    source.CurrentRowChanged(2);
    grid.Key(GridKey::Down, false);
  }
  // Types into the new row's cells, column by column from UserName; "" leaves a cell alone.
  void Type(const std::vector<std::string>& cells) {
    for (size_t c = 0; c < cells.size(); ++c) {
      grid.Press(GridModel::kNewRow, static_cast<int>(c), false);
      if (!cells[c].empty()) grid.SetEditText(cells[c]);
    }
  }
  std::string Copy() {
    const auto field = grid.SelectedField();
    CopyMIClick(field ? resultsTbl.FindField(*field) : nullptr, clipboard);
    return clipboard.text;
  }
  std::string AddToIgnoreList() {
    ::AddToIgnoreList(resultsTbl, ignoreLB, [] {});
    return ignoreLB.entries.back();
  }

  ResultsGridSource source{resultsTbl};
  GridModel grid;
  Entries ignoreLB;
  Clipboard clipboard;
};

}  // namespace

TEST_F(GridNewRowCommandsTest, CopyAndAddToIgnoreListReadTheNewRow) {
  const struct {
    std::vector<std::string> typed;  // the new row's cells, the last one still in the editor
    std::string copied, entry;
  } cases[] = {
      {{}, "", "\\"},  // nothing typed: the new row's empty cells
      {{"NEWPC", "NewMaker", "NewApp"}, "NewApp", "NewMaker\\NewApp"},
      {{"", "NewMaker"}, "NewMaker", "NewMaker\\"},
      {{"", "", "", "", "-7"}, "-7", "\\"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.typed));
    if (!grid.OnNewRow()) grid.Key(GridKey::Insert, false);
    ASSERT_TRUE(grid.OnNewRow());
    Type(c.typed);
    EXPECT_EQ(Copy(), c.copied);
    EXPECT_EQ(AddToIgnoreList(), c.entry);
    grid.Key(GridKey::Escape, false);  // dropped: the table keeps its two rows
    EXPECT_EQ(Count(), 2);
  }
  // Off the new row the commands read the table's row again.
  EXPECT_EQ(grid.Current(), 2);
  EXPECT_EQ(AddToIgnoreList(), "Maker2\\App2");
}

TEST_F(GridNewRowCommandsTest, CsvOutputAppendsTheTypedNewRowAndExportsIt) {
  Type({"NEWPC", "NewMaker", "NewApp", "", "2"});
  CsvExport(fs, resultsTbl);
  EXPECT_EQ(fs.Bytes("datadump.csv"),
            std::string(kOldRows) + "\"NEWPC\",\"NewMaker\",\"NewApp\",\"\",2,\"\"\r\n");
  EXPECT_EQ(Count("WHERE UserName = 'NEWPC' AND AppMaker = 'NewMaker' AND AppName = 'NewApp' "
                  "AND Verification = 2"),
            1);
  EXPECT_EQ(Count(), 3);
  EXPECT_FALSE(grid.OnNewRow());
  EXPECT_EQ(grid.Current(), 3);  // the appended row, the table's last
}

TEST_F(GridNewRowCommandsTest, CsvOutputDropsAnUntouchedNewRowAndStopsAtOneItCannotAppend) {
  CsvExport(fs, resultsTbl);
  EXPECT_EQ(fs.Bytes("datadump.csv"), kOldRows);
  EXPECT_EQ(Count(), 2);
  EXPECT_FALSE(grid.OnNewRow());
  EXPECT_EQ(grid.Current(), 2);

  grid.Key(GridKey::Down, false);
  Type({"NEWPC", "", "", "", "x"});
  EXPECT_THROW(CsvExport(fs, resultsTbl), EDatabaseError);  // 'x' is not a valid integer value
  EXPECT_EQ(fs.Bytes("datadump.csv"), "");
  EXPECT_EQ(Count(), 2);
  ASSERT_TRUE(grid.OnNewRow());  // still open with its cells, for the operator to mend
  EXPECT_EQ(grid.EditText(), "x");
  grid.SetEditText("3");
  CsvExport(fs, resultsTbl);
  EXPECT_EQ(fs.Bytes("datadump.csv"), std::string(kOldRows) + "\"NEWPC\",\"\",\"\",\"\",3,\"\"\r\n");
}

TEST_F(GridNewRowCommandsTest, LeavingTheRowAtCloseWritesTheTypedRowOrTheEdit) {
  Type({"NEWPC", "NewMaker", "", "", "-1"});
  grid.LeaveRow();
  EXPECT_EQ(Count("WHERE rowid = 3 AND UserName = 'NEWPC' AND AppMaker = 'NewMaker' AND "
                  "AppName IS NULL AND Verification = -1"),
            1);
  EXPECT_EQ(resultsTbl.State(), TDataSetState::Browse);

  grid.Press(1, 2, false);
  grid.SetEditText("Edited");
  grid.LeaveRow();
  EXPECT_EQ(Rows("WHERE rowid = 1"), std::vector<std::string>{"PC1|Maker1|Edited||0|"});
  EXPECT_EQ(resultsTbl.State(), TDataSetState::Browse);
  EXPECT_EQ(Count(), 3);
}

// A Verification the field cannot take: the post's own error, the table unchanged and the row
// still open with what was typed; Escape drops it, and leaving once more succeeds.
TEST_F(GridNewRowCommandsTest, LeavingTheRowAtCloseStopsAtAVerificationTheTableRefuses) {
  const struct {
    const char* name;
    bool newRow;
    const char* typed;
    const char* error;
  } cases[] = {
      {"new row, no number", true, "x", "'x' is not a valid integer value"},
      {"row of the table, out of range", false, "70000",
       "70000 is not a valid value for field 'Verification'. The allowed range is -32768 to "
       "32767"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.newRow) {
      if (!grid.OnNewRow()) grid.Key(GridKey::Insert, false);
      Type({"NEWPC", "", "", "", c.typed});
    } else {
      grid.Press(2, 4, false);
      source.CurrentRowChanged(2);
      grid.SetEditText(c.typed);
    }
    try {
      grid.LeaveRow();
      ADD_FAILURE() << "the post went through";
    } catch (const EDatabaseError& error) {
      EXPECT_STREQ(error.what(), c.error);
    }
    EXPECT_EQ(grid.OnNewRow(), c.newRow);
    EXPECT_EQ(grid.EditText(), c.typed);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"PC1|Maker1|App1||0|", "PC2|Maker2|App2||1|"}));
    grid.Key(GridKey::Escape, false);
    EXPECT_NO_THROW(grid.LeaveRow());
    EXPECT_FALSE(grid.OnNewRow());
    EXPECT_EQ(resultsTbl.State(), TDataSetState::Browse);
    EXPECT_EQ(Count(), 2);
  }
}
