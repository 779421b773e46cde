// The grid popup menu's commands on a real table, with recorders for the question, the
// Ignore List, the clipboard and the progress window.
#include "admin/logic/results/GridCommands.h"

#include <gtest/gtest.h>

#include "CommandRecorders.h"
#include "../../db/LongTexts.h"
#include "ResultsFixture.h"
#include "ports/Exceptions.h"

namespace {

// Records each question as "caption: text" and gives the preset answer.
class Question : public YesNoQuestion {
public:
  bool AskYesNo(const std::string& text, const std::string& caption) override {
    asked.push_back(caption + ": " + text);
    return answer;
  }
  bool answer = true;
  std::vector<std::string> asked;
};

// The exact text, misspellings included, that DeleteAllReferences asks.
const std::string kQuestion =
    "WARNING: This will delete all Occurances of this application. Are You Sure?";

class GridCommandsTest : public ::testing::Test, public ResultsFixture {
protected:
  void SetUp() override {
    // The maker holds both quote characters, so a delete statement that compares it must carry
    // them intact.
    AddRow("PC1", "Mak'er \"1\"", "Top");   // 1: the topmost selected
    AddRow("PC1", "Other", "Top");          // 2: same AppName, other maker: stays
    AddRow("PC2", "Mak'er \"1\"", "Top");   // 3: same application
    AddRow("PC1", "Mid", "Middle");         // 4: selected, current
    AddRow("PC2", "Mak'er \"1\"", "Top");   // 5: same application
    AddRow("PC3", "Bot", "Bottom", -1);     // 6: selected
    resultsTbl.Open();
    // Row 4 is made current, apart from row 1, the topmost of the selection, so the tests can tell
    // which row a command uses.
    resultsTbl.GotoBookmark(4);
  }
  std::vector<std::string> Apps() { return temp.Column("SELECT rowid || AppName FROM Results ORDER BY rowid"); }
  void IgnoreChanged() { ++ignoreChanged; }
  // "Ignore and Del All" with the add step of these tests, which takes every entry.
  void IgnoreAndDelAll(const std::vector<TBookmark>& rows) {
    AddtoIgnoreDelMIClick(
        [this] {
          AddToIgnoreList(resultsTbl, ignoreLB, setIgnoreChanged);
          return true;
        },
        resultsTbl, query1, rows, question, progress);
  }

  // Bookmarks in top-down order; row 1 is the topmost and row 4 the current row.
  const std::vector<TBookmark> selection{1, 4, 6};
  Question question;
  Entries ignoreLB;
  Clipboard clipboard;
  int ignoreChanged = 0;
  std::function<void()> setIgnoreChanged = [this] { IgnoreChanged(); };
};

TEST_F(GridCommandsTest, DeleteRecordDeletesTheSelectedRowsTopDown) {
  std::vector<TBookmark> deleted;
  // The observer collects each deleted rowid in the order the table reports it.
  struct Log : TableObserver {
    std::vector<TBookmark>& d;
    explicit Log(std::vector<TBookmark>& v) : d(v) {}
    void TableChanged(const TableChange& c) override {
      if (c.Kind == TableChangeKind::Deleted) d.push_back(c.RowId);
    }
  } log(deleted);
  db.AddObserver(&log);
  DeleteRecordMIClick(resultsTbl, selection);
  db.RemoveObserver(&log);
  // The deletions arrive as 1, 4, 6, the selection's order from the top.
  EXPECT_EQ(deleted, (std::vector<TBookmark>{1, 4, 6}));
  EXPECT_EQ(Apps(), (std::vector<std::string>{"2Top", "3Top", "5Top"}));
  EXPECT_TRUE(question.asked.empty());
}

TEST_F(GridCommandsTest, DeleteRecordStopsAtARowThatIsGone) {
  // Row 4 is deleted first, so the later call meets a row that is gone.
  DeleteRecordMIClick(resultsTbl, {4});
  EXPECT_THROW(DeleteRecordMIClick(resultsTbl, {1, 4, 6}), EDatabaseError);
  // Row 1 went before the error and row 6 was never reached.
  EXPECT_EQ(Apps(), (std::vector<std::string>{"2Top", "3Top", "5Top", "6Bottom"}));
}

TEST_F(GridCommandsTest, DeleteAllReferencesDeletesTheTopmostRowsApplication) {
  DeleteAllReferences(resultsTbl, query1, selection, question, progress);
  EXPECT_EQ(question.asked, std::vector<std::string>{kQuestion});
  // Rows 1, 3 and 5 share maker and name with row 1, so they go. Row 2 has the same name but
  // another maker and stays.
  EXPECT_EQ(Apps(), (std::vector<std::string>{"2Top", "4Middle", "6Bottom"}));
  // The window is set up, shown, updated and hidden, in that order.
  EXPECT_EQ(progress.calls,
            (std::vector<std::string>{"Label1=Please wait...", "FilenameLbl=Deleting records",
                                      "Show", "Update", "Hide"}));
}

TEST_F(GridCommandsTest, IgnoreAndDelAllAddsTheCurrentRowAndDeletesTheTopmostsApplication) {
  IgnoreAndDelAll(selection);
  // The entry is the current row's maker and name joined by a backslash, not the topmost row's.
  EXPECT_EQ(ignoreLB.entries, std::vector<std::string>{"Mid\\Middle"});
  EXPECT_EQ(ignoreChanged, 1);
  EXPECT_EQ(Apps(), (std::vector<std::string>{"2Top", "4Middle", "6Bottom"}));
}

TEST_F(GridCommandsTest, AnswerNoOrNoSelectionDeletesNothingButTheEntryStays) {
  question.answer = false;
  // The add step runs before the question, so a "no" still leaves the entry added.
  IgnoreAndDelAll(selection);
  EXPECT_EQ(question.asked.size(), 1u);
  question.answer = true;
  // With an empty selection, the add step runs but nothing is asked and the progress window is
  // never used.
  IgnoreAndDelAll({});
  DeleteRecordMIClick(resultsTbl, {});
  EXPECT_EQ(question.asked.size(), 1u) << "no question for an empty selection";
  // One entry from the "no" run and one from the empty selection.
  EXPECT_EQ(ignoreLB.entries, (std::vector<std::string>{"Mid\\Middle", "Mid\\Middle"}));
  EXPECT_EQ(ignoreChanged, 2);
  EXPECT_EQ(Count(), 6);
  EXPECT_TRUE(progress.calls.empty());
}

// The program's add step refuses an entry that the settings file could not give back (its
// error box shown) and answers false: the command ends there.
TEST_F(GridCommandsTest, IgnoreAndDelAllWithARefusedEntryAsksNothingAndDeletesNothing) {
  int addSteps = 0;
  const auto refusingAddStep = [&] {
    ++addSteps;
    return false;
  };
  // A false add step ends the command before the question and before the progress window.
  AddtoIgnoreDelMIClick(refusingAddStep, resultsTbl, query1, selection, question, progress);
  EXPECT_EQ(addSteps, 1);
  EXPECT_TRUE(question.asked.empty());
  EXPECT_EQ(Count(), 6);
  EXPECT_TRUE(progress.calls.empty());
}

TEST_F(GridCommandsTest, AFailingStatementLeavesTheTopRowDeletedAndTheWindowShown) {
  // The trigger lets only row 1 go and aborts the deletion of any other row.
  temp.Exec("CREATE TRIGGER OnlyRowOne BEFORE DELETE ON Results WHEN OLD.rowid <> 1 BEGIN "
            "SELECT RAISE(ABORT, 'statement refused'); END");
  try {
    DeleteAllReferences(resultsTbl, query1, selection, question, progress);
    FAIL();
  } catch (const EDBEngineError& e) {
    EXPECT_STREQ(e.what(), "statement refused");
  }
  // Row 1 is gone while rows 3 and 5 stay, so the topmost row is removed apart from, and before,
  // the statement that the trigger aborts.
  EXPECT_EQ(Count(), 5);
  EXPECT_EQ(Count("WHERE rowid = 1"), 0);
  // No Hide follows the error, so the window stays shown.
  EXPECT_TRUE(progress.shown);
}

TEST_F(GridCommandsTest, CopyPutsTheCurrentCellsText) {
  resultsTbl.GotoBookmark(6);
  CopyMIClick(&resultsTbl.FieldByName("Verification"), clipboard);
  EXPECT_EQ(clipboard.text, "-1");
  CopyMIClick(&resultsTbl.FieldByName("AppMaker"), clipboard);
  EXPECT_EQ(clipboard.text, "Bot");
  // With no field, the clipboard keeps its text instead of being set to empty.
  CopyMIClick(nullptr, clipboard);
  EXPECT_EQ(clipboard.text, "Bot") << "no field: the clipboard stays";
}

// Texts past the columns' display widths, as a merge stores them: every command uses them whole.
class LongTextsTest : public ::testing::Test, public ResultsFixture {
protected:
  const std::string& maker = long_texts::kMaker;
  const std::string& app = long_texts::kApp;
  const std::string& path = long_texts::kPath;
  Question question;
  Entries ignoreLB;
  Clipboard clipboard;
};

TEST_F(LongTextsTest, CopyIgnoreAndDelAllReferencesUseTheWholeTexts) {
  // Row 1 holds texts cut to 32 characters, so it no longer equals the whole texts and survives
  // the delete.
  AddRow("PC3", maker.substr(0, 32), app.substr(0, 32));   // 1: cut by an earlier build
  PostRow("PC4", {maker, app + " 2", "", 0, ""});           // 2: another application
  PostRow("PC2", {maker, app, "10.0.12345", 2, path});      // 3: the same application
  PostRow("PC1", {maker, app, "115.0.2 (x64 en-US)", 1, path});  // 4: current and selected

  const struct {
    const char* field;
    std::string text;
  } cells[] = {{"AppMaker", maker}, {"AppName", app},
               {"Version", "115.0.2 (x64 en-US)"}, {"AppPath", path}};
  for (const auto& cell : cells) {
    CopyMIClick(&resultsTbl.FieldByName(cell.field), clipboard);
    EXPECT_EQ(clipboard.text, cell.text) << cell.field;
  }

  int changed = 0;
  AddToIgnoreList(resultsTbl, ignoreLB, [&] { ++changed; });
  // The ignore entry joins the whole maker and the whole name, with no cut at the display width.
  EXPECT_EQ(ignoreLB.entries, std::vector<std::string>{maker + "\\" + app});

  DeleteAllReferences(resultsTbl, query1, {4}, question, progress);
  // Rows 3 and 4 share the whole maker and name and go; row 2 differs by its " 2" and stays.
  EXPECT_EQ(temp.Column("SELECT rowid FROM Results ORDER BY rowid"),
            (std::vector<std::string>{"1", "2"}))
      << "the statement compares the whole texts";
}

TEST_F(GridCommandsTest, OnTheClosedTableIgnoreAddsABackslashAndCopyAnEmptyText) {
  // The table is now closed, so every field reads as empty.
  EmptyTableBtnClick(resultsTbl);
  AddToIgnoreList(resultsTbl, ignoreLB, setIgnoreChanged);
  // Empty maker and empty name still give their joining backslash.
  EXPECT_EQ(ignoreLB.entries, std::vector<std::string>{"\\"});
  CopyMIClick(&resultsTbl.FieldByName("AppName"), clipboard);
  EXPECT_EQ(clipboard.text, "");
  // An empty selection ends the command before its question.
  DeleteAllReferences(resultsTbl, query1, {}, question, progress);
  EXPECT_TRUE(question.asked.empty());
}

}  // namespace
