// A whole scan whose results folder lies on a disk too small for its results file: the folder
// small-disk beside this test program, a tmpfs of 16 KB that the CTest fixture
// scanner_small_disk mounts (see tests/wine/harness/small-disk.sh). The drive search finds
// more executables on the test drives than the file can hold. The run must end in the
// "Application Error" box with exit code 1, leave no cut file under the results file's name
// and leave the distribution marker as it was; once the findings fit, the same tag scans again
// and is marked.
#include "tests/wine/scanner/ScanRun.h"

namespace {

class FullDisk : public ScanRun {
protected:
  void SetUp() override {
    const std::string smallDisk = wt::OwnFolder() + "\\small-disk";
    ULARGE_INTEGER total = {};
    if (!GetDiskFreeSpaceExA((smallDisk + "\\").c_str(), nullptr, &total, nullptr) ||
        total.QuadPart > 64 * 1024) {
      const std::string refused = wt::ReadFile(smallDisk + ".refused");
      GTEST_SKIP() << "no small file system mounted on " << smallDisk << ": "
                   << (refused.empty() ? "the fixture scanner_small_disk did not run\n" : refused);
    }
    ASSERT_TRUE(wt::EmptyFolder(smallDisk));
    Base = smallDisk;
  }
};

TEST_F(FullDisk, ResultsFileThatDoesNotFitIsAnErrorAndTheTagStaysUndone) {
  wt::TestDrives drives;
  // About 50 bytes a finding: 400 of them need 20 KB; the disk holds 16 KB, settings included.
  for (int i = 0; i < 400; ++i) {
    const std::string path = "D:\\full-disk\\tool-" + std::to_string(1000 + i) + "-of-many.exe";
    ASSERT_TRUE(wt::WriteFile(path, "MZ")) << path;
  }
  Registry.SetComputerName("PC-FULL");
  Registry.AddKey("Software\\Acme\\Tool\\1.0");
  ASSERT_TRUE(wt::WriteFile(kMarker, "Wave 0\r\n"));
  WriteSettings("[Switches]\r\nDistribution=Wave 1\r\n");
  const std::string resultsFile = Base + "\\PC-FULL.zvd";

  wt::Process scan = Start();
  ExpectApplicationError(scan, "EWriteError", "Cannot write file " + resultsFile + ".");
  EXPECT_FALSE(wt::FileExists(resultsFile)) << "a cut file stays for the merge";
  EXPECT_EQ(wt::ReadFile(kMarker), "Wave 0\r\n") << "the tag was marked";

  // Without the drive search the findings fit (the cut file gave its space back), and the
  // same tag scans again.
  WriteSettings("[Switches]\r\nDistribution=Wave 1\r\nSearchForExe=0\r\n");
  ASSERT_EQ(Run(), 0);
  EXPECT_EQ(Records(resultsFile), (std::vector<TResultsRec>{{"Acme", "Tool", "1.0", 0, ""}}));
  EXPECT_EQ(wt::ReadFile(kMarker), "Wave 1\r\n");
}

}  // namespace
