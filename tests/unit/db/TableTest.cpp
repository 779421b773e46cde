// resultsTbl on a real SQLite file: posting, cuts, the cursor's moves and Eof, bookmarks,
// deletes, emptying, the errors of a closed table and of a missing table.
#include "db/Table.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "TempResultsDb.h"
#include "ports/Exceptions.h"

namespace {

// One row's six column values in plain form, with the verification as an int.
struct Row {
  std::string UserName, AppMaker, AppName, Version, AppPath;
  int Verification;
};

// Appends one row, sets all six fields and posts it; the table must already be open.
void AppendRow(TTable& t, const Row& r) {
  t.Append();
  t.FieldByName("UserName").SetAsString(r.UserName);
  t.FieldByName("AppMaker").SetAsString(r.AppMaker);
  t.FieldByName("AppName").SetAsString(r.AppName);
  t.FieldByName("Version").SetAsString(r.Version);
  t.FieldByName("Verification").SetAsInteger(r.Verification);
  t.FieldByName("AppPath").SetAsString(r.AppPath);
  t.Post();
}

// Collects AppName from the first row until Eof; the last row stays current afterwards.
std::vector<std::string> Walk(TTable& t) {
  std::vector<std::string> names;
  for (t.First(); !t.Eof(); t.Next()) names.push_back(t.FieldByName("AppName").AsString());
  return names;
}

// Each test gets a fresh temporary database holding an empty Results table, and the table starts
// closed.
class TableTest : public ::testing::Test {
protected:
  TempResultsDb temp;
  Database db{temp.DbPath(), temp.codec};
  TTable table{db};
};

// Rows come back in the order they were appended, and the database itself holds the verifications
// as the integers 1, 2 and -1.
TEST_F(TableTest, PostedRowsReadBackInAppendOrder) {
  table.Open();
  AppendRow(table, {"PC01", "Maker", "Editor", "2.0", "C:\\Tools\\editor.exe", 1});
  AppendRow(table, {"PC01", "", "run.exe", "", "C:\\Games\\run.exe", 2});
  AppendRow(table, {"PC02", "Zeta", "Alpha", "1", "", -1});
  EXPECT_EQ(Walk(table), (std::vector<std::string>{"Editor", "run.exe", "Alpha"}));

  table.First();
  EXPECT_EQ(table.FieldByName("UserName").AsString(), "PC01");
  EXPECT_EQ(table.FieldByName("AppPath").AsString(), "C:\\Tools\\editor.exe");
  EXPECT_EQ(table.FieldByName("Verification").AsInteger(), 1);
  // Another program sees the same rows.
  EXPECT_EQ(temp.Column("SELECT Verification FROM Results ORDER BY rowid"),
            (std::vector<std::string>{"1", "2", "-1"}));
}

// Opening an empty table, or calling First on it, leaves Eof true and fields reading "". On a
// filled table, Eof turns true only when Next runs past the last row, and that row stays current.
TEST_F(TableTest, EofSemantics) {
  table.Open();
  EXPECT_TRUE(table.Eof()) << "an empty table is at Eof when opened";
  table.First();
  EXPECT_TRUE(table.Eof()) << "First on a table without rows";
  EXPECT_EQ(table.FieldByName("AppName").AsString(), "");

  AppendRow(table, {"A", "M", "one", "", "", 0});
  AppendRow(table, {"A", "M", "two", "", "", 0});
  table.First();
  EXPECT_FALSE(table.Eof());
  table.Next();
  EXPECT_FALSE(table.Eof()) << "moving onto the last row is not Eof";
  EXPECT_EQ(table.FieldByName("AppName").AsString(), "two");
  table.Next();
  EXPECT_TRUE(table.Eof()) << "Next on the last row";
  EXPECT_EQ(table.FieldByName("AppName").AsString(), "two") << "the last row stays current";
  table.Next();
  EXPECT_TRUE(table.Eof());
  EXPECT_EQ(table.FieldByName("AppName").AsString(), "two");
}

// Widths are counted in Windows-1252 characters: UserName 16, AppMaker 32, AppName 32, Version 6,
// AppPath 255. So "10.0.12345" keeps "10.0.1", and a 255-character path is kept whole.
TEST_F(TableTest, TextsAreCutToTheirWidthInAnsiCharacters) {
  const std::string e = "\xE9";  // é in Windows-1252
  std::string accented17;
  for (int i = 0; i < 17; ++i) accented17 += e;
  struct Case {
    const char* field;
    std::string value;
    std::string stored;
  } cases[] = {
      {"UserName", "Unknown1010101010", "Unknown101010101"},
      {"UserName", accented17, accented17.substr(0, 16)},
      {"AppMaker", std::string(40, 'm'), std::string(32, 'm')},
      {"AppName", std::string(33, 'n') , std::string(32, 'n')},
      {"Version", "10.0.12345", "10.0.1"},
      {"AppPath", std::string(300, 'p'), std::string(255, 'p')},
      {"AppPath", std::string(255, 'q'), std::string(255, 'q')},
      {"AppMaker", "Caf" + e + " Soci" + e + "t" + e, "Caf" + e + " Soci" + e + "t" + e},
  };
  // The value is already cut when read back before Post, and CutToSize on the same field gives the
  // same text.
  table.Open();
  for (const auto& c : cases) {
    table.Append();
    table.FieldByName(c.field).SetAsString(c.value);
    EXPECT_EQ(table.FieldByName(c.field).AsString(), c.stored) << c.field;
    EXPECT_EQ(table.FieldByName(c.field).CutToSize(c.value), c.stored) << c.field;
    table.Post();
  }
  // Closing and reopening makes the second pass read the values back from the file rather than
  // from the edit buffer.
  table.Close();
  table.Open();
  table.First();
  for (const auto& c : cases) {
    ASSERT_FALSE(table.Eof());
    EXPECT_EQ(table.FieldByName(c.field).AsString(), c.stored) << c.field << " read back";
    table.Next();
  }
  // Stored as UTF-8: 16 characters of two bytes each.
  EXPECT_EQ(temp.Column("SELECT length(UserName) || '/' || length(CAST(UserName AS BLOB)) FROM "
                        "Results WHERE rowid = 2"),
            std::vector<std::string>{"16/32"});
  // The eighth case is stored with each Windows-1252 "é" turned into the UTF-8 bytes C3 A9.
  EXPECT_EQ(temp.Column("SELECT AppMaker FROM Results WHERE rowid = 8"),
            std::vector<std::string>{"Caf\xC3\xA9 Soci\xC3\xA9t\xC3\xA9"});
}

// Verification holds -32768 to 32767. 32768 and "70000" are out of range and throw, as does "abc",
// while SetText accepts "-1".
TEST_F(TableTest, VerificationIsSixteenBitSigned) {
  table.Open();
  table.Append();
  TField& v = table.FieldByName("Verification");
  for (int value : {-1, 0, 2, -128, 127, 32767, -32768}) {
    v.SetAsInteger(value);
    EXPECT_EQ(v.AsInteger(), value);
  }
  EXPECT_THROW(v.SetAsInteger(32768), EDatabaseError);
  EXPECT_THROW(v.SetAsString("70000"), EDatabaseError);
  EXPECT_THROW(v.SetAsString("abc"), EDatabaseError);
  v.SetText("-1");
  table.Post();
  EXPECT_EQ(v.Text(), "-1");
  EXPECT_EQ(temp.Column("SELECT Verification FROM Results"), std::vector<std::string>{"-1"});
}

// A row inserted with only a NULL user name must read as NULL in every field, showing "" as text
// and 0 as an integer.
TEST_F(TableTest, NullValuesReadAsEmptyTextAndZero) {
  temp.Exec("INSERT INTO Results (UserName) VALUES (NULL)");
  table.Open();
  ASSERT_FALSE(table.Eof());
  for (const auto& field : table.Fields()) {
    EXPECT_TRUE(field->IsNull());
    EXPECT_EQ(field->AsString(), "");
    EXPECT_EQ(field->Text(), "");
    EXPECT_EQ(field->AsInteger(), 0);
  }
}

// Deleting the row at marks[1] (r2) makes r3 current. After r4 is deleted too, the marks for r5
// and r3 still find their rows. The mark of a deleted row throws "Record not found" and leaves the
// cursor where it was.
TEST_F(TableTest, BookmarksSurviveDeletesAndAGoneRowRaises) {
  table.Open();
  std::vector<TBookmark> marks;
  for (const char* name : {"r1", "r2", "r3", "r4", "r5"}) {
    AppendRow(table, {"PC", "M", name, "", "", 0});
    marks.push_back(table.GetBookmark());
  }
  table.GotoBookmark(marks[1]);
  table.Delete();
  EXPECT_EQ(table.FieldByName("AppName").AsString(), "r3") << "the next row becomes current";
  table.GotoBookmark(marks[3]);
  table.Delete();
  table.GotoBookmark(marks[4]);
  EXPECT_EQ(table.FieldByName("AppName").AsString(), "r5");
  table.GotoBookmark(marks[2]);
  EXPECT_EQ(table.FieldByName("AppName").AsString(), "r3");

  try {
    table.GotoBookmark(marks[1]);
    FAIL() << "a deleted row must not be found";
  } catch (const EDatabaseError& e) {
    EXPECT_STREQ(e.what(), "resultsTbl: Record not found");
  }
  EXPECT_EQ(table.FieldByName("AppName").AsString(), "r3") << "the failed move stays put";
  EXPECT_EQ(Walk(table), (std::vector<std::string>{"r1", "r3", "r5"}));
}

// Deleting the last row makes the row before it current. A row appended afterwards must not answer
// to the deleted row's bookmark, and even after EmptyTable a new row's bookmark is greater than
// the old one.
TEST_F(TableTest, DeletingTheLastRowNeverHandsItsBookmarkToANewRow) {
  table.Open();
  AppendRow(table, {"PC", "M", "first", "", "", 0});
  AppendRow(table, {"PC", "M", "last", "", "", 0});
  const TBookmark last = table.GetBookmark();
  table.Delete();
  EXPECT_EQ(table.FieldByName("AppName").AsString(), "first") << "the previous row is current";
  AppendRow(table, {"PC", "M", "newer", "", "", 0});
  EXPECT_THROW(table.GotoBookmark(last), EDatabaseError);

  table.EmptyTable();
  EXPECT_TRUE(table.Eof());
  AppendRow(table, {"PC", "M", "after empty", "", "", 0});
  EXPECT_GT(table.GetBookmark(), last);
}

// Every operation on a closed table throws EDatabaseError with the same message prefixed by
// "resultsTbl", while reading a field of the closed table gives empty text.
TEST_F(TableTest, ClosedTableRaisesItsTextAndReadsEmpty) {
  struct Op {
    const char* name;
    std::function<void()> run;
  } ops[] = {{"First", [&] { table.First(); }},
             {"Next", [&] { table.Next(); }},
             {"Append", [&] { table.Append(); }},
             {"Delete", [&] { table.Delete(); }},
             {"Post", [&] { table.Post(); }},
             {"GotoBookmark", [&] { table.GotoBookmark(1); }},
             {"Edit", [&] { table.Edit(); }},
             {"SetAsString", [&] { table.FieldByName("AppName").SetAsString("x"); }}};
  for (const auto& op : ops) {
    try {
      op.run();
      ADD_FAILURE() << op.name << " on a closed table";
    } catch (const EDatabaseError& e) {
      EXPECT_STREQ(e.what(), "resultsTbl: Cannot perform this operation on a closed dataset")
          << op.name;
      EXPECT_STREQ(e.ClassName(), "EDatabaseError");
    }
  }
  EXPECT_EQ(table.FieldByName("AppMaker").AsString(), "");
  EXPECT_EQ(table.FieldByName("Verification").Text(), "");
}

// EmptyTable works on a closed table, removes all rows, keeps the six columns and leaves the table
// closed.
TEST_F(TableTest, EmptyTableOnTheClosedTableRemovesEveryRowAndKeepsTheColumns) {
  temp.Exec("INSERT INTO Results (UserName, AppName) VALUES ('A', 'x'), ('B', 'y')");
  table.Open();
  table.Close();
  table.EmptyTable();
  EXPECT_FALSE(table.Active());
  EXPECT_EQ(temp.Column("SELECT count(*) FROM Results"), std::vector<std::string>{"0"});
  EXPECT_EQ(temp.Column("SELECT count(*) FROM pragma_table_info('Results')"),
            std::vector<std::string>{"6"});
}

// Edit then Post updates only the current row. The name is cut to its first 32 characters, "new
// name that is far too long fo", and the second row keeps its empty version and 0.
TEST_F(TableTest, EditPostsAnUpdateOfTheCurrentRow) {
  table.Open();
  AppendRow(table, {"PC", "M", "old", "1.0", "", 0});
  AppendRow(table, {"PC", "M", "other", "", "", 0});
  table.First();
  table.Edit();
  table.FieldByName("AppName").SetAsString("new name that is far too long for the column");
  table.FieldByName("Verification").SetText("2");
  table.Post();
  EXPECT_EQ(temp.Column("SELECT AppName || ',' || Version || ',' || Verification FROM Results "
                        "ORDER BY rowid"),
            (std::vector<std::string>{"new name that is far too long fo,1.0,2", "other,,0"}));
  // Cancel drops the edit and shows the stored row again.
  table.Edit();
  table.FieldByName("AppName").SetAsString("dropped");
  // After the cut text has been posted, Cancel discards the later "dropped" and the field shows
  // the stored 32 characters again.
  table.Cancel();
  EXPECT_EQ(table.FieldByName("AppName").AsString(), "new name that is far too long fo");
}

// An observer holding text typed but not yet written. When UpdateRecord is called, it writes that
// text into AppName and then forgets it. The test below shows a move posts this text with the open
// edit.
class PendingEditor : public TableObserver {
public:
  explicit PendingEditor(TTable& t) : table(t) {}
  void TableChanged(const TableChange&) override {}
  void UpdateRecord() override {
    if (!pending.empty()) table.FieldByName("AppName").SetAsString(pending);
    pending.clear();
  }
  TTable& table;
  std::string pending;
};

TEST_F(TableTest, AMovePostsAnOpenEditIncludingTheEditorsPendingText) {
  PendingEditor editor(table);
  db.AddObserver(&editor);
  table.Open();
  AppendRow(table, {"PC", "M", "a", "", "", 0});
  AppendRow(table, {"PC", "M", "b", "", "", 0});
  table.Edit();
  editor.pending = "b edited";
  table.First();  // as the export does
  EXPECT_EQ(Walk(table), (std::vector<std::string>{"a", "b edited"}));
  // An Append left unchanged is dropped by the next move.
  table.Append();
  // The blank appended row is never posted, so the walk still finds two rows.
  table.First();
  EXPECT_EQ(Walk(table).size(), 2u);
  db.RemoveObserver(&editor);
}

// When the database has no Results table, Open throws the engine's message as EDBEngineError and
// the table stays closed.
TEST(TableErrors, MissingTableRaisesTheEnginesText) {
  TempResultsDb temp(TempResultsDb::Schema::None);
  temp.Exec("CREATE TABLE Other (x)");
  Database db(temp.DbPath(), temp.codec);
  TTable table(db);
  try {
    table.Open();
    FAIL();
  } catch (const EDBEngineError& e) {
    EXPECT_STREQ(e.what(), "no such table: Results");
    EXPECT_STREQ(e.ClassName(), "EDBEngineError");
  }
  EXPECT_FALSE(table.Active());
}

// With no database file, Open and EmptyTable both throw, and neither call creates the file.
TEST(TableErrors, MissingDatabaseFileIsNotCreated) {
  TempResultsDb temp(TempResultsDb::Schema::None);
  Database db(temp.DbPath(), temp.codec);
  TTable table(db);
  EXPECT_THROW(table.Open(), EDBEngineError);
  EXPECT_THROW(table.EmptyTable(), EDBEngineError);
  EXPECT_FALSE(std::filesystem::exists(temp.DbPath()));
}

// A bare Results table without indexes still opens, takes an appended row and walks.
TEST(TableErrors, ATableMadeByAnotherToolWithoutIndexesWorks) {
  TempResultsDb temp(TempResultsDb::Schema::BareTable);
  Database db(temp.DbPath(), temp.codec);
  TTable table(db);
  table.Open();
  AppendRow(table, {"PC", "M", "x", "1", "p", -1});
  EXPECT_EQ(Walk(table), std::vector<std::string>{"x"});
}

// Rows appended inside a rolled-back transaction are gone. Committed rows are seen both by another
// connection and by the table's own walk.
TEST_F(TableTest, RolledBackBatchLeavesNothingCommittedBatchIsSeenByOthers) {
  table.Open();
  db.StartTransaction();
  AppendRow(table, {"PC", "M", "gone", "", "", 0});
  db.Rollback();
  db.StartTransaction();
  AppendRow(table, {"PC", "M", "kept", "", "", 0});
  AppendRow(table, {"PC", "M", "kept too", "", "", 0});
  db.Commit();
  EXPECT_EQ(temp.Column("SELECT AppName FROM Results ORDER BY rowid"),
            (std::vector<std::string>{"kept", "kept too"}));
  EXPECT_EQ(Walk(table), (std::vector<std::string>{"kept", "kept too"}));
}

}  // namespace

namespace {

// Moving 300 times from a1 reaches a301. After ReleaseScan, another connection inserts a row, and
// the walk counts a301 through a1000 and the new row: 300 + 701 = 1001.
TEST(TableLocks, AWalkLetsAnotherProgramWriteOnceItEndsOrIsReleased) {
  TempResultsDb temp;
  temp.Exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000) "
            "INSERT INTO Results (UserName, AppName) SELECT 'PC', 'a' || i FROM n");
  Database db(temp.DbPath(), temp.codec);
  TTable table(db);
  table.Open();
  table.First();
  for (int i = 0; i < 300; ++i) table.Next();
  EXPECT_EQ(table.FieldByName("AppName").AsString(), "a301");
  table.ReleaseScan();
  temp.Exec("INSERT INTO Results (UserName, AppName) VALUES ('other', 'program')");
  int rows = 300;
  for (; !table.Eof(); table.Next()) ++rows;
  EXPECT_EQ(rows, 1001) << "the walk goes on to the end, the other program's row included";
  EXPECT_EQ(table.FieldByName("AppName").AsString(), "program");
  // After the walk has reached Eof, and again after a bookmark move, another connection's inserts
  // are expected to go through while the table is still open.
  temp.Exec("INSERT INTO Results (UserName, AppName) VALUES ('after', 'the walk')");
  table.GotoBookmark(5);
  temp.Exec("INSERT INTO Results (UserName, AppName) VALUES ('after', 'a move')");
}

}  // namespace
