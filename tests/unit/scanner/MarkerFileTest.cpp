// The distribution marker C:\veltrask.dis: when it ends a run, what it holds afterwards, and
// its failures.
#include "scanner/logic/MarkerFile.h"

#include <gtest/gtest.h>

#include <optional>

#include "tests/unit/scanner/ScanRig.h"

namespace {

struct MarkerCase {
  const char* what;
  std::optional<std::string> before;  // none: no marker file
  bool holdsTag;                      // the run ends at the marker step
  std::string after;
};

TEST(MarkerFile, FirstLineAgainstTheTag) {
  const MarkerCase cases[] = {
      {"equal", std::string("R7\r\n"), true, "R7\r\n"},
      {"equal, no line end", std::string("R7"), true, "R7"},
      {"equal, ended by 1A hex", std::string("R7\x1a" "junk"), true, "R7\x1a" "junk"},
      {"equal first of several lines", std::string("R7\r\nR6\r\n"), true, "R7\r\nR6\r\n"},
      {"other letter case", std::string("r7\r\n"), false, "R7\r\n"},
      {"trailing blank", std::string("R7 \r\n"), false, "R7\r\n"},
      {"leading blank", std::string(" R7\r\n"), false, "R7\r\n"},
      {"line feed alone stays in the line", std::string("R7\nR6\n"), false, "R7\r\n"},
      {"older tag, several lines", std::string("R6\r\nR7\r\nx\r\n"), false, "R7\r\n"},
      {"empty file", std::string(""), false, "R7\r\n"},
      {"no marker file", std::nullopt, false, "R7\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    FakeFileSystem files;
    files.Folder("C:\\");
    if (c.before) files.File("C:\\veltrask.dis", *c.before);
    EXPECT_EQ(MarkerHoldsTag(files, "R7"), c.holdsTag);
    EXPECT_EQ(files.ContentOf("C:\\veltrask.dis"), c.after);
  }
}

TEST(MarkerFile, LineFeedMarkerMatchesFromTheSecondRunOn) {
  FakeFileSystem files;
  files.Folder("C:\\");
  files.File("C:\\veltrask.dis", "R7\n");
  EXPECT_FALSE(MarkerHoldsTag(files, "R7"));
  EXPECT_TRUE(MarkerHoldsTag(files, "R7"));
}

TEST(MarkerFile, Failures) {
  struct Case {
    const char* what;
    bool driveC;
    int openError, readError, createError, writeError;
    std::optional<int> raised;  // the EInOutError number, none: no failure
  };
  const Case cases[] = {
      {"marker cannot be opened for reading: rewritten", true, 5, 0, 0, 0, std::nullopt},
      {"read-only marker with another tag", true, 0, 0, 5, 0, 5},
      {"reading fails after opening", true, 0, 103, 0, 0, 103},
      {"writing fails (full disk)", true, 0, 0, 0, 112, 112},
      {"no drive C", false, 0, 0, 0, 0, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    FakeFileSystem files;
    if (c.driveC) {
      FakeNode& marker = files.File("C:\\veltrask.dis", "R6\r\n");
      marker.OpenError = c.openError;
      marker.ReadError = c.readError;
      marker.CreateError = c.createError;
      marker.WriteError = c.writeError;
    }
    try {
      EXPECT_FALSE(MarkerHoldsTag(files, "R7"));
      EXPECT_FALSE(c.raised.has_value()) << "no failure raised";
    } catch (const EInOutError& e) {
      ASSERT_TRUE(c.raised.has_value()) << e.what();
      EXPECT_EQ(e.ErrorCode, *c.raised);
    }
  }
}

TEST(MarkerFile, ScanEndsAtAMatchingMarkerAndTouchesNothingElse) {
  ScanRig rig;
  rig.Setting("Switches", "Distribution", "R7");
  rig.Setting("Switches", "StealthMode", "0");
  rig.Files.File("C:\\veltrask.dis", "R7\r\n");
  rig.Registry.Key("Software\\M\\A");
  rig.Form.ScanSoftware();
  EXPECT_EQ(rig.Window.Events, (std::vector<std::string>{"Show"}));
  EXPECT_EQ(rig.Registry.Created, 0);
  EXPECT_TRUE(rig.Files.FileNames("S:\\share").empty());
  EXPECT_EQ(rig.Files.Listings, 0);
  EXPECT_TRUE(rig.ScanStateFreed());
}

TEST(MarkerFile, EmptyTagNeitherReadsNorWritesTheMarker) {
  ScanRig rig;
  FakeNode& marker = rig.Files.File("C:\\veltrask.dis", "R7\r\n");
  marker.ReadError = 5;  // reading or rewriting it would fail the scan
  marker.CreateError = 5;
  rig.Form.ScanSoftware();
  EXPECT_EQ(rig.Files.ContentOf("C:\\veltrask.dis"), "R7\r\n");
  EXPECT_EQ(rig.Files.FileNames("S:\\share"), (std::vector<std::string>{"Unknown.zvd"}));
}

TEST(MarkerFile, RunThatFailsLaterStillCountsAsDone) {
  ScanRig rig;
  rig.Setting("Switches", "Distribution", "R7");
  rig.Registry.Value("SYSTEM\\CurrentControlSet\\Control\\ComputerName\\ComputerName",
                     "ComputerName", RegType::Dword, "\x01\0\0\0");
  EXPECT_THROW(rig.Form.ScanSoftware(), ERegistryException);
  EXPECT_EQ(rig.Files.ContentOf("C:\\veltrask.dis"), "R7\r\n");

  const int created = rig.Registry.Created;
  rig.Form.ScanSoftware();
  EXPECT_EQ(rig.Registry.Created, created);
  EXPECT_TRUE(rig.Files.FileNames("S:\\share").empty());
}

TEST(MarkerFile, FailingMarkerWriteEndsTheScanBeforeTheRegistry) {
  ScanRig rig;
  rig.Setting("Switches", "Distribution", "R7");
  rig.Files.File("C:\\veltrask.dis", "R6\r\n").CreateError = 5;
  try {
    rig.Form.ScanSoftware();
    FAIL() << "no failure";
  } catch (const EInOutError& e) {
    EXPECT_STREQ(e.what(), "File access denied");
    EXPECT_STREQ(e.ClassName(), "EInOutError");
  }
  EXPECT_EQ(rig.Registry.Created, 0);
  EXPECT_TRUE(rig.Files.FileNames("S:\\share").empty());
  EXPECT_TRUE(rig.ScanStateFreed());
}

}  // namespace
