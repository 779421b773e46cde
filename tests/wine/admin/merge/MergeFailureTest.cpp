// A merge that stops at start, as the operator meets it: the error box read and answered, the
// progress window left on the screen, the main window coming up all the same, and what the
// table and the folder hold afterwards.
#include "tests/wine/admin/merge/MergeFixture.h"

namespace admin_test {
namespace {

using MergeFailure = MergeAtStart;

// Reads the error box that the merge's failure brings up and expects its frame and text;
// takes a picture of it and of the progress window behind it (the box moved aside, as a user
// would drag it), then answers OK.
void AnswerErrorBox(DWORD processId, const std::string& expectedText, const std::string& folder,
                    const std::string& picture) {
  const wt::MessageBoxContent box = WaitForShownMessageBox(processId, 15000);
  ASSERT_NE(box.Box, nullptr);
  EXPECT_EQ(box.Caption, "Veltrask Admin");
  EXPECT_EQ(box.Text, expectedText);
  EXPECT_EQ(box.Buttons, std::vector<std::string>{"OK"});
  EXPECT_TRUE(ShowsIcon(box.Box));
  Sleep(200);
  EXPECT_TRUE(wt::SaveScreenshot(folder + "\\" + picture + "-box.png", wt::WindowRect(box.Box)));
  const ProgressWindow progress = FindProgressWindow(processId);
  EXPECT_NE(progress.Window, nullptr);
  if (progress.Window) {
    SetWindowPos(box.Box, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    Sleep(200);
    EXPECT_TRUE(wt::SaveScreenshot(folder + "\\" + picture + "-progress.png",
                                   wt::WindowRect(progress.Window)));
  }
  EXPECT_TRUE(wt::ClickMessageBoxButton(box.Box, "OK"));
}

TEST_F(MergeFailure, FileHeldOpenByAScannerStopsTheMergeAndIsMergedAtTheNextStart) {
  MakeResultsTable(folder_, {{"PC1", "Old", "PC1", "1", "", 0},
                             {"PC2", "Old", "PC2", "1", "", 0},
                             {"PC3", "Old", "PC3", "1", "", 0},
                             {"PC4", "Stays", "PC4", "1", "", 0}});
  for (const char* name : {"PC1", "PC2", "PC3"})
    WriteResultsFile(folder_ + "\\" + name + ".zvd", {{"New", name, "2", 1, ""}});
  // The merge takes the files in the directory search's order: hold the second of them.
  const std::vector<std::string> listed = ListedNames(folder_ + "\\*.zvd");
  ASSERT_EQ(listed.size(), 3u);
  const std::string first = listed[0].substr(0, listed[0].size() - 4);
  const std::string held = listed[1].substr(0, listed[1].size() - 4);
  const std::string later = listed[2].substr(0, listed[2].size() - 4);
  const std::string heldPath = folder_ + "\\" + listed[1];
  {
    KernelHandle scanner = HoldWithoutSharing(heldPath);
    ASSERT_TRUE(scanner.Valid());
    Start();
    AnswerErrorBox(app_->Id(), "Cannot open file " + heldPath + ".", folder_, "held-file");
    ASSERT_NE(WaitForMainWindow(), nullptr);
    // The merge never came back to hide its window: it stays, showing the file it stopped at.
    const ProgressWindow progress = FindProgressWindow(app_->Id());
    ASSERT_NE(progress.Window, nullptr);
    EXPECT_TRUE(wt::IsShown(progress.Window));
    EXPECT_EQ(wt::StoredText(progress.Label1), "Merging data files...");
    EXPECT_EQ(wt::StoredText(progress.FilenameLbl), listed[1]);
    CloseAndExpectExitZero();
  }
  std::vector<Row> rows = ReadResultsTable(folder_);
  // The first file went in whole and is gone; the held computer keeps its earlier rows (its
  // removal was undone with its file); the later file was not reached.
  EXPECT_EQ(RowsOf(rows, first), (std::vector<Row>{{first, "New", first, "2", "", 1}}));
  EXPECT_EQ(RowsOf(rows, held), (std::vector<Row>{{held, "Old", held, "1", "", 0}}));
  EXPECT_EQ(RowsOf(rows, later), (std::vector<Row>{{later, "Old", later, "1", "", 0}}));
  EXPECT_EQ(RowsOf(rows, "PC4").size(), 1u);
  EXPECT_FALSE(wt::FileExists(folder_ + "\\" + listed[0]));
  EXPECT_TRUE(wt::FileExists(heldPath));
  EXPECT_TRUE(wt::FileExists(folder_ + "\\" + listed[2]));

  // The scanner is done: the next start merges what was left.
  RunOneStart();
  rows = ReadResultsTable(folder_);
  for (const std::string& name : {first, held, later})
    EXPECT_EQ(RowsOf(rows, name), (std::vector<Row>{{name, "New", name, "2", "", 1}})) << name;
  EXPECT_EQ(rows.size(), 4u);
  EXPECT_TRUE(ListedNames(folder_ + "\\*.zvd").empty());
}

TEST_F(MergeFailure, MissingTableWithWaitingFilesShowsTheEngineErrorAndDeletesNothing) {
  const std::string a = RawRecord("Maker", "One", "1.0", 1, "C:\\one.exe");
  const std::string b = RawRecord("Maker", "Two", "2.0", 0xFF, "");
  ASSERT_TRUE(wt::WriteFile(folder_ + "\\A.zvd", a));
  ASSERT_TRUE(wt::WriteFile(folder_ + "\\B.zvd", b + b));
  const std::vector<std::string> listed = ListedNames(folder_ + "\\*.zvd");
  ASSERT_EQ(listed.size(), 2u);

  Start();
  AnswerErrorBox(app_->Id(), "unable to open database file.", folder_, "no-table");
  ASSERT_NE(WaitForMainWindow(), nullptr);
  // The table failed to open at the first file's merge: the window stays up at that file.
  const ProgressWindow progress = FindProgressWindow(app_->Id());
  ASSERT_NE(progress.Window, nullptr);
  EXPECT_TRUE(wt::IsShown(progress.Window));
  EXPECT_EQ(wt::StoredText(progress.FilenameLbl), listed[0]);
  EXPECT_EQ(wt::WaitForMessageBox(app_->Id(), 300).Box, nullptr);  // one box only
  CloseAndExpectExitZero();

  EXPECT_FALSE(wt::FileExists(folder_ + "\\Results.db"));  // the program never makes it
  EXPECT_EQ(wt::ReadFile(folder_ + "\\A.zvd"), a);
  EXPECT_EQ(wt::ReadFile(folder_ + "\\B.zvd"), b + b);
}

}  // namespace
}  // namespace admin_test
