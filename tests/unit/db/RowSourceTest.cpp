// The grid's keyset access on a real SQLite file: windows of rows around a rowid, the scroll
// position, edits and deletes by rowid, and the change notifications.
#include "db/RowSource.h"

#include <gtest/gtest.h>

#include "TempResultsDb.h"
#include "ports/Exceptions.h"

namespace {

// Keeps every notification except cursor moves, so the counts below cover only edits and deletes.
class ChangeLog : public TableObserver {
public:
  void TableChanged(const TableChange& c) override {
    if (c.Kind != TableChangeKind::CursorMoved) changes.push_back(c);
  }
  std::vector<TableChange> changes;
};

std::vector<std::string> Names(const std::vector<ResultsRow>& rows) {
  std::vector<std::string> names;
  for (const auto& r : rows) names.push_back(r.AppName);
  return names;
}

class RowSourceTest : public ::testing::Test {
protected:
  // Rowids 1 to 100 get AppName r1 to r100. Verification is NULL on every tenth row and i % 3 - 1
  // otherwise: row 3 gets 0 - 1 = -1, row 5 gets 2 - 1 = 1, row 10 gets NULL.
  void SetUp() override {
    std::string values;
    for (int i = 1; i <= 100; ++i)
      values += std::string(i > 1 ? "," : "") + "(" + std::to_string(i) + ", 'PC', 'M', 'r" +
                std::to_string(i) + "', " + (i % 10 == 0 ? "NULL" : std::to_string(i % 3 - 1)) + ")";
    temp.Exec("INSERT INTO Results (rowid, UserName, AppMaker, AppName, Verification) VALUES " +
              values);
    db.AddObserver(&log);
  }
  void TearDown() override { db.RemoveObserver(&log); }
  TempResultsDb temp;
  Database db{temp.DbPath(), temp.codec};
  TTable table{db};
  ResultsRowSource source{table};
  ChangeLog log;
};

// Before Open, the source reports zero rows, an empty window and no row, rather than throwing.
TEST_F(RowSourceTest, AClosedTableShowsNoRows) {
  EXPECT_EQ(source.RowCount(), 0);
  EXPECT_TRUE(source.FetchFirst(10).empty());
  EXPECT_FALSE(source.ReadRow(1));
}

// FetchFrom includes the given rowid, while FetchAfter and FetchBefore exclude it. FetchBefore
// still returns its rows in ascending order, and FetchAfter near the end returns fewer rows than
// asked.
TEST_F(RowSourceTest, FetchesWindowsInTableOrder) {
  table.Open();
  EXPECT_EQ(source.RowCount(), 100);
  EXPECT_EQ(Names(source.FetchFirst(3)), (std::vector<std::string>{"r1", "r2", "r3"}));
  EXPECT_EQ(Names(source.FetchFrom(50, 2)), (std::vector<std::string>{"r50", "r51"}));
  EXPECT_EQ(Names(source.FetchAfter(50, 2)), (std::vector<std::string>{"r51", "r52"}));
  EXPECT_EQ(Names(source.FetchBefore(50, 3)), (std::vector<std::string>{"r47", "r48", "r49"}));
  EXPECT_EQ(Names(source.FetchLast(2)), (std::vector<std::string>{"r99", "r100"}));
  EXPECT_EQ(Names(source.FetchAfter(99, 5)), std::vector<std::string>{"r100"});
  EXPECT_EQ(source.RowAtFraction(0.0)->AppName, "r1");
  EXPECT_EQ(source.RowAtFraction(1.0)->AppName, "r100");
  // Half of 100 rows lands on the 51st row, rowid 51.
  EXPECT_EQ(source.RowAtFraction(0.5)->RowId, 51);
  EXPECT_DOUBLE_EQ(source.FractionOf(100), 1.0);
  const auto row = source.ReadRow(10);
  ASSERT_TRUE(row);
  // Row 10 stores NULL, so its Verification is empty and its text is ""; row 3 stores -1.
  EXPECT_FALSE(row->Verification);
  EXPECT_EQ(row->Text(results_schema::Verification), "");
  EXPECT_EQ(source.ReadRow(3)->Text(results_schema::Verification), "-1");
}

// UpdateField keeps a 40-character maker whole but cuts the user name to 16 characters. It throws
// on a non-numeric verification, and "" stores an empty verification. Deleting row 7 drops the
// count to 99, and editing that row afterwards throws.
TEST_F(RowSourceTest, UpdatesAndDeletesByRowidAreToldAndRecounted) {
  table.Open();
  log.changes.clear();
  EXPECT_EQ(source.RowCount(), 100);
  source.UpdateField(5, results_schema::AppMaker, std::string(40, 'x'));
  EXPECT_EQ(source.ReadRow(5)->AppMaker, std::string(40, 'x')) << "kept whole";
  source.UpdateField(5, results_schema::Version, "115.0.2 (x64 en-US)");
  EXPECT_EQ(source.ReadRow(5)->Version, "115.0.2 (x64 en-US)");
  source.UpdateField(5, results_schema::UserName, "Unknown1010101010");
  EXPECT_EQ(source.ReadRow(5)->UserName, "Unknown101010101") << "cut to 16 as the field cuts";
  EXPECT_THROW(source.UpdateField(5, results_schema::Verification, "abc"), EDatabaseError);
  source.UpdateField(5, results_schema::Verification, "");
  EXPECT_FALSE(source.ReadRow(5)->Verification);
  source.DeleteRow(7);
  EXPECT_EQ(source.RowCount(), 99);
  EXPECT_THROW(source.UpdateField(7, results_schema::AppName, "x"), EDatabaseError);
  // Five changes: the four updates that succeeded and the delete; the two calls that threw sent
  // nothing.
  ASSERT_EQ(log.changes.size(), 5u);
  EXPECT_EQ(log.changes[0].Kind, TableChangeKind::Updated);
  EXPECT_EQ(log.changes[0].RowId, 5);
  EXPECT_EQ(log.changes[4].Kind, TableChangeKind::Deleted);
  EXPECT_EQ(log.changes[4].RowId, 7);
}

// When the edited rowid is the table's current row, the table's field shows the new text at once,
// and deleting that row makes the next row, r2, current.
TEST_F(RowSourceTest, EditingTheCurrentRowGoesThroughTheCursor) {
  table.Open();  // row 1 is current
  source.UpdateField(1, results_schema::AppName, "renamed");
  EXPECT_EQ(table.FieldByName("AppName").AsString(), "renamed");
  source.DeleteRow(1);
  EXPECT_EQ(table.FieldByName("AppName").AsString(), "r2");
}

}  // namespace
