// Each program runs as an operator runs it, with Wine's error channel and its exception
// reports (WINEDEBUG=err+seh) read back: the administration program opened on a table and
// closed from its frame, the scanner's run with its progress window. Wine swallows an
// exception raised in a window procedure (a window that outlives its object sends its last
// messages into an object half destroyed), so the exit code alone can't tell; the error channel
// can, and must show none. On Windows such an exception may end the program with an access
// violation.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/wine/admin/AdminFixture.h"
#include "tests/wine/harness/Driver.h"

namespace {

constexpr const char* kChannels = "err+seh";
constexpr const char* kMarker = "C:\\veltrask.dis";

// The lines of a program that tell of an exception: the exception dispatcher's reports (the
// seh channel), a named exception code, a page fault.
std::string ExceptionLines(DWORD processId) {
  std::string found;
  for (const std::string& line : wt::WineChannelLines(processId))
    if (line.find(":seh:") != std::string::npos || line.find("EXCEPTION_") != std::string::npos ||
        line.find("page fault") != std::string::npos)
      found += line + "\n";
  return found;
}

class ProgramExit : public admin_test::AdminProgram {};

TEST_F(ProgramExit, TheAdministrationProgramEndsWithoutAnException) {
  admin_test::MakeResultsTable(folder_, {{"PC01", "Acme", "Tool", "1.0", "", 1},
                                         {"PC02", "Beta", "Viewer", "3.0", "", -1}});
  app_.emplace(wt::StartWithWineChannels(wt::Quoted(wt::ProgramPath("pelvorin")), folder_,
                                         kChannels));
  ASSERT_TRUE(app_->Started());
  ASSERT_NE(WaitForMainWindow(), nullptr);
  ASSERT_TRUE(wt::WaitUntilHandled(main_));
  ASSERT_NO_FATAL_FAILURE(CloseAndExpectExitZero());
  EXPECT_EQ(ExceptionLines(app_->Id()), "");
}

TEST_F(ProgramExit, TheScannerEndsWithoutAnException) {
  DeleteFileA(kMarker);
  ASSERT_TRUE(wt::WriteFile(folder_ + "\\VELTRASK.INI",
                            "[Switches]\r\nStealthMode=0\r\nSearchForExe=0\r\n"));
  wt::Process scan =
      wt::StartWithWineChannels(wt::Quoted(wt::ProgramPath("veltrask")), folder_, kChannels);
  ASSERT_TRUE(scan.Started());
  ASSERT_TRUE(scan.WaitForExit(120000));
  EXPECT_EQ(scan.ExitCode(), 0u);
  DeleteFileA(kMarker);
  EXPECT_EQ(ExceptionLines(scan.Id()), "");
}

}  // namespace
