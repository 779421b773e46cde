// A merge that the table refuses, as the operator meets it: a read-only Results.db, an extra
// NOT NULL column, a UNIQUE index meeting a duplicate, a full disk. The error box is read and
// answered; then the grid browses, CSV Output exports and the window closes without another
// box; the failing file's computer keeps its earlier rows, the files merged before it are in
// and gone, no row of the failing file is left behind; and once the cause is gone the next
// start merges what waits.
//
// The full disk is the folder small-disk beside this test program, a tmpfs that the CTest
// fixture admin_small_disk mounts (tests/wine/harness/small-disk.sh), filled up by the test.
#include <sqlite3.h>

#include <algorithm>
#include <functional>
#include <iterator>

#include "tests/wine/admin/commands/GridDriver.h"
#include "tests/wine/admin/merge/MergeFixture.h"
#include "tests/wine/harness/UnixProgram.h"

namespace admin_test {
namespace {

void ExecOnTable(const std::string& folder, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open_v2((folder + "\\Results.db").c_str(), &db, SQLITE_OPEN_READWRITE, nullptr),
            SQLITE_OK);
  char* error = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK)
      << (error ? error : "") << "\n" << sql;
  sqlite3_free(error);
  sqlite3_close(db);
}

bool Writable(const std::string& path) {
  const KernelHandle file(CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  return file.Valid();
}

// Runs a command of the host's shell; the caller waits for its effect.
bool StartHostShell(const std::string& command) {
  return wt::StartUnixProgram("\\\\?\\unix\\bin\\sh -c " + wt::Quoted(command));
}

// Wine, running as root here, writes a file that carries the read-only attribute; so the file
// is made read-only for root too, by a read-only bind mount of the file onto itself (the
// folder stays writable). Needs the right to mount, as CI has it; the test skips without.
void MountReadOnly(const std::string& path) {
  const std::string unixPath = wt::UnixPath(path);
  ASSERT_FALSE(unixPath.empty()) << path;
  ASSERT_TRUE(StartHostShell("mount --bind '" + unixPath + "' '" + unixPath +
                             "' && mount -o remount,bind,ro '" + unixPath + "'"));
  if (!wt::WaitUntil([&] { return !Writable(path); }, 5000))
    GTEST_SKIP() << "the host did not mount " << unixPath << " read-only";
}

void UnmountReadOnly(const std::string& path) {
  if (Writable(path)) return;
  ASSERT_TRUE(StartHostShell("umount -l '" + wt::UnixPath(path) + "'"));
  ASSERT_TRUE(wt::WaitUntil([&] { return Writable(path); }, 5000)) << path << " stays read-only";
}

// The small disk's folder, emptied; "" with the reason in skipReason when none is mounted.
std::string SmallDisk(std::string& skipReason) {
  const std::string smallDisk = wt::OwnFolder() + "\\small-disk";
  ULARGE_INTEGER total = {};
  if (!GetDiskFreeSpaceExA((smallDisk + "\\").c_str(), nullptr, &total, nullptr) ||
      total.QuadPart > 1024 * 1024) {
    const std::string refused = wt::ReadFile(smallDisk + ".refused");
    skipReason = "no small file system mounted on " + smallDisk + ": " +
                 (refused.empty() ? "the fixture admin_small_disk did not run\n" : refused);
    return "";
  }
  EXPECT_TRUE(wt::EmptyFolder(smallDisk));
  return smallDisk;
}

// Fills the disk of folder with the file "filler" until nothing more fits.
void FillDisk(const std::string& folder) {
  const std::string path = folder + "\\filler";
  KernelHandle file(CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
  ASSERT_TRUE(file.Valid());
  const std::string chunk(4096, 'f');
  DWORD written = 0;
  while (::WriteFile(file.Get(), chunk.data(), static_cast<DWORD>(chunk.size()), &written,
                     nullptr) &&
         written == chunk.size()) {
  }
  ULARGE_INTEGER free = {};
  ASSERT_TRUE(GetDiskFreeSpaceExA((folder + "\\").c_str(), &free, nullptr, nullptr));
  ASSERT_LT(free.QuadPart, 4096u) << "the disk did not fill up";
}

enum class CloseWay { CloseBox, CloseButton, WmClose };

struct Refusal {
  const char* name;
  // Sets the table of folder up to refuse the merge; may skip the test.
  std::function<void(const std::string& folder)> refuse;
  std::function<void(const std::string& folder)> lift;  // takes the cause away
  std::string box;                                      // the error box's text
  size_t failing;  // the failing file's place in the listing
  CloseWay close;
};

void PrintTo(const Refusal& refusal, std::ostream* out) { *out << refusal.name; }

// The table before the start, and the three waiting files' computers.
const std::vector<Row> kEarlier = {{"PC1", "Old", "PC1-old", "1", "", 0},
                                   {"PC2", "Old", "PC2-old1", "1", "", 0},
                                   {"PC2", "Old", "PC2-old2", "1", "", 0},
                                   {"PC3", "Old", "PC3-old", "1", "", 0},
                                   {"PC4", "Stays", "PC4", "1", "", 0}};

std::vector<TResultsRec> Findings(const std::string& computer, bool withDuplicate) {
  std::vector<TResultsRec> findings = {{"New", computer + "-x", "2", 1, ""},
                                       {"New", computer + "-y", "2", 1, ""}};
  if (withDuplicate) findings.push_back(findings.front());
  return findings;
}

std::vector<Row> RowsOfFile(const std::string& computer, bool withDuplicate) {
  std::vector<Row> rows;
  for (const TResultsRec& f : Findings(computer, withDuplicate))
    rows.push_back({computer, f.AppMaker, f.AppName, f.Version, f.AppPath, f.Verification});
  return rows;
}

std::string CsvOf(const std::vector<Row>& rows) {
  std::string csv;
  for (const Row& r : rows)
    csv += "\"" + r.UserName + "\",\"" + r.AppMaker + "\",\"" + r.AppName + "\",\"" + r.Version +
           "\"," + std::to_string(r.Verification) + ",\"" + r.AppPath + "\"\r\n";
  return csv;
}

class RefusedRow : public MergeAtStart, public ::testing::WithParamInterface<Refusal> {
protected:
  void SetUp() override {
    MergeAtStart::SetUp();
    if (std::string(GetParam().name) == "FullDisk") {
      std::string skipReason;
      folder_ = SmallDisk(skipReason);
      if (folder_.empty()) GTEST_SKIP() << skipReason;
    }
  }

  void TearDown() override {
    MergeAtStart::TearDown();
    if (!folder_.empty() && wt::FileExists(folder_ + "\\Results.db"))
      UnmountReadOnly(folder_ + "\\Results.db");  // a test that stopped before its lift
  }

  HWND Editor() { return wt::FindChild(Grid(), "Edit", ""); }

  // Clicks the first row's AppName cell, then goes down row by row: each cell shows its row,
  // and no box comes.
  void BrowseTheGrid(const std::vector<Row>& rows) {
    GridDriver grid(app_->Id(), Grid());
    grid.ClickCell(0, kAppName);
    ASSERT_TRUE(grid.WaitForKeyboardFocus());
    for (size_t r = 0; r < rows.size(); ++r) {
      if (r > 0) wt::SendKey(VK_DOWN);
      EXPECT_TRUE(wt::WaitUntil([&] { return wt::Text(Editor()) == rows[r].AppName; }, 5000))
          << "row " << r << ": " << wt::Text(Editor());
      EXPECT_EQ(wt::WaitForMessageBox(app_->Id(), 300).Box, nullptr) << "a box at row " << r;
    }
  }

  void ExportAndExpect(const std::vector<Row>& rows) {
    wt::PressButton(wt::FindChild(main_, "Button", "CSV Output"));
    const std::string expected = CsvOf(rows);
    EXPECT_TRUE(wt::WaitUntil(
        [&] { return wt::ReadFile(folder_ + "\\datadump.csv") == expected; }, 10000))
        << wt::ReadFile(folder_ + "\\datadump.csv");
    EXPECT_EQ(wt::WaitForMessageBox(app_->Id(), 300).Box, nullptr);
  }

  void CloseBy(CloseWay way) {
    switch (way) {
      case CloseWay::CloseBox: PostMessageA(main_, WM_SYSCOMMAND, SC_CLOSE, 0); break;
      case CloseWay::CloseButton: {
        HWND button = wt::FindChild(ShowSetupPage(), "Button", "&Close");
        ASSERT_NE(button, nullptr);
        wt::PressButton(button);
        break;
      }
      case CloseWay::WmClose: PostMessageA(main_, WM_CLOSE, 0, 0); break;
    }
    ASSERT_TRUE(app_->WaitForExit(15000)) << "the window stayed open";
    EXPECT_EQ(app_->ExitCode(), 0u);
  }
};

TEST_P(RefusedRow, UndoesTheFailingFileAndTheProgramGoesOn) {
  const Refusal& refusal = GetParam();
  MakeResultsTable(folder_, kEarlier);
  for (const char* name : {"PC1", "PC2", "PC3"})
    WriteResultsFile(folder_ + "\\" + name + ".zvd", Findings(name, false));
  // The merge takes the files in the directory search's order; the failing one has the
  // duplicate (rewritten in place, which keeps the order).
  const std::vector<std::string> listed = ListedNames(folder_ + "\\*.zvd");
  ASSERT_EQ(listed.size(), 3u);
  std::vector<std::string> computers;
  for (const std::string& name : listed) computers.push_back(name.substr(0, name.size() - 4));
  WriteResultsFile(folder_ + "\\" + listed[refusal.failing],
                   Findings(computers[refusal.failing], true));
  ASSERT_EQ(ListedNames(folder_ + "\\*.zvd"), listed);
  // The export's file takes its place on the disk before the disk fills up.
  ASSERT_TRUE(wt::WriteFile(folder_ + "\\datadump.csv", std::string(4096, 'x')));
  ASSERT_NO_FATAL_FAILURE(refusal.refuse(folder_));
  if (IsSkipped()) return;

  // The files before the failing one are merged; the failing one and the later ones are not.
  const auto mergedBefore = [&](const Row& row) {
    const auto end = computers.begin() + static_cast<ptrdiff_t>(refusal.failing);
    return std::find(computers.begin(), end, row.UserName) != end;
  };
  std::vector<Row> expected;
  std::copy_if(kEarlier.begin(), kEarlier.end(), std::back_inserter(expected),
               [&](const Row& row) { return !mergedBefore(row); });
  for (size_t i = 0; i < refusal.failing; ++i)
    for (const Row& row : RowsOfFile(computers[i], false)) expected.push_back(row);

  Start();
  const wt::MessageBoxContent box = WaitForShownMessageBox(app_->Id(), 15000);
  ASSERT_NE(box.Box, nullptr) << "no error box";
  EXPECT_EQ(box.Caption, "Veltrask Admin");
  EXPECT_EQ(box.Text, refusal.box);
  EXPECT_TRUE(wt::ClickMessageBoxButton(box.Box, "OK"));
  ASSERT_NE(WaitForMainWindow(), nullptr);
  ASSERT_TRUE(wt::WaitUntilHandled(main_));
  ASSERT_TRUE(wt::BringToFront(main_));
  EXPECT_EQ(ReadResultsTable(folder_), expected) << "right after the merge";

  ASSERT_NO_FATAL_FAILURE(BrowseTheGrid(expected));
  ASSERT_NO_FATAL_FAILURE(ExportAndExpect(expected));
  // Beside the other tests' pictures: the full disk has no room for one.
  Sleep(300);
  EXPECT_TRUE(wt::SaveScreenshot(
      wt::FreshWorkFolder(wt::CurrentTestName() + "-picture") + "\\after-the-box.png",
      wt::WindowRect(main_)));
  ASSERT_NO_FATAL_FAILURE(CloseBy(refusal.close));
  EXPECT_EQ(ReadResultsTable(folder_), expected) << "no row of the failing file left behind";
  for (size_t i = 0; i < listed.size(); ++i)
    EXPECT_EQ(wt::FileExists(folder_ + "\\" + listed[i]), i >= refusal.failing) << listed[i];

  // The cause is gone: the next start merges every waiting file.
  ASSERT_NO_FATAL_FAILURE(refusal.lift(folder_));
  RunOneStart();
  const std::vector<Row> rows = ReadResultsTable(folder_);
  for (size_t i = 0; i < computers.size(); ++i)
    EXPECT_EQ(RowsOf(rows, computers[i]), RowsOfFile(computers[i], i == refusal.failing))
        << computers[i];
  EXPECT_EQ(RowsOf(rows, "PC4"), std::vector<Row>{kEarlier.back()});
  EXPECT_EQ(rows.size(), 8u);
  EXPECT_TRUE(ListedNames(folder_ + "\\*.zvd").empty());
}

constexpr const char* kWithExtraColumn =
    "CREATE TABLE Refusing (UserName VARCHAR(16), AppMaker VARCHAR(32), AppName VARCHAR(32), "
    "Version VARCHAR(6), AppPath VARCHAR(255), Verification SMALLINT, Extra TEXT NOT NULL); "
    "INSERT INTO Refusing SELECT *, '' FROM Results; DROP TABLE Results; "
    "ALTER TABLE Refusing RENAME TO Results;";

INSTANTIATE_TEST_SUITE_P(
    Merge, RefusedRow,
    ::testing::Values(
        Refusal{"ReadOnlyTable",
                [](const std::string& folder) { MountReadOnly(folder + "\\Results.db"); },
                [](const std::string& folder) { UnmountReadOnly(folder + "\\Results.db"); },
                "attempt to write a readonly database.", 0, CloseWay::CloseBox},
        Refusal{"ExtraNotNullColumn",
                [](const std::string& folder) { ExecOnTable(folder, kWithExtraColumn); },
                [](const std::string& folder) {
                  ExecOnTable(folder, "ALTER TABLE Results DROP COLUMN Extra");
                },
                "NOT NULL constraint failed: Results.Extra.", 0, CloseWay::WmClose},
        Refusal{"UniqueIndexMeetingADuplicate",
                [](const std::string& folder) {
                  ExecOnTable(folder,
                              "CREATE UNIQUE INDEX OneFinding ON Results (UserName, AppName)");
                },
                [](const std::string& folder) { ExecOnTable(folder, "DROP INDEX OneFinding"); },
                "UNIQUE constraint failed: Results.UserName, Results.AppName.", 1,
                CloseWay::CloseButton},
        Refusal{"FullDisk", [](const std::string& folder) { FillDisk(folder); },
                [](const std::string& folder) {
                  ASSERT_TRUE(DeleteFileA((folder + "\\filler").c_str()));
                },
                "database or disk is full.", 0, CloseWay::WmClose}),
    [](const ::testing::TestParamInfo<Refusal>& info) { return info.param.name; });

}  // namespace
}  // namespace admin_test
