// A scanner that writes its results file again while the merge runs, after the merge has read
// that computer's older file: whatever the moment, the new scan must end up in the table or
// still wait in its file; it must never be deleted unread.
#include "tests/wine/admin/merge/MergeFixture.h"

#include <algorithm>

namespace admin_test {
namespace {

using ScannerDuringMerge = MergeAtStart;

TEST_F(ScannerDuringMerge, ANewScanOfAMergedComputerIsNeverDeletedUnread) {
  constexpr int kFiles = 300;
  constexpr int kFindings = 60;
  MakeResultsTable(folder_, {});
  WriteManyResultsFiles(folder_, kFiles, kFindings);
  const std::vector<std::string> listed = ListedNames(folder_ + "\\*.zvd");
  ASSERT_EQ(listed.size(), static_cast<size_t>(kFiles));
  const std::string rescanned = listed.front();  // merged first
  const std::string computer = rescanned.substr(0, rescanned.size() - 4);
  const std::string path = folder_ + "\\" + rescanned;

  Start();
  const ProgressWindow progress = FindProgressWindow(app_->Id());
  ASSERT_NE(progress.FilenameLbl, nullptr);
  // Once the merge has moved a few files past it, the scanner of that computer writes anew,
  // as a scanner does: created without sharing, replacing the older file.
  auto merging = [&] {
    const auto at = std::find(listed.begin(), listed.end(), wt::StoredText(progress.FilenameLbl));
    return at != listed.end() ? at - listed.begin() : -1;
  };
  ASSERT_TRUE(wt::WaitUntil([&] { return merging() >= 5 || !app_->Running(); }, 30000, 1));
  ASSERT_GE(merging(), 5);
  SetLastError(ERROR_SUCCESS);
  KernelHandle scanner(CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                   CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  const DWORD error = GetLastError();
  const bool mergeStillRan = wt::IsShown(progress.Window);
  const std::string newScan = RawRecord("Rescan", "Newer", "9", 2, "C:\\new.exe");
  const bool scannerGotThrough = scanner.Valid();
  if (scannerGotThrough) {
    DWORD written = 0;
    ::WriteFile(scanner.Get(), newScan.data(), static_cast<DWORD>(newScan.size()), &written,
                nullptr);
    scanner.Reset();
  }
  ASSERT_NE(WaitForMainWindow(), nullptr);
  EXPECT_EQ(wt::WaitForMessageBox(app_->Id(), 300).Box, nullptr);
  CloseAndExpectExitZero();

  const std::vector<Row> rows = ReadResultsTable(folder_);
  const std::vector<Row> newRows = {{computer, "Rescan", "Newer", "9", "C:\\new.exe", 2}};
  const std::vector<Row> mine = RowsOf(rows, computer);
  EXPECT_EQ(rows.size() - mine.size(), static_cast<size_t>((kFiles - 1) * kFindings));
  if (!scannerGotThrough) {
    // The file is still held by the merge (or marked for deletion): the scanner's "Cannot
    // create file", and it runs again later. The older file was merged whole and is gone.
    EXPECT_TRUE(error == ERROR_SHARING_VIOLATION || error == ERROR_ACCESS_DENIED) << error;
    EXPECT_EQ(mine.size(), static_cast<size_t>(kFindings));
    EXPECT_FALSE(wt::FileExists(path));
  } else {
    // The scanner got through (the older file was gone already): its scan waits in the file
    // or is in the table.
    EXPECT_TRUE(wt::ReadFile(path) == newScan || mine == newRows)
        << "the new scan was deleted unread; merge still ran: " << mergeStillRan;
  }
  RecordProperty("merge_still_ran", mergeStillRan ? 1 : 0);
}

}  // namespace
}  // namespace admin_test
