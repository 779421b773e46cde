// The distribution marker C:\veltrask.dis: when it ends a run, what it holds afterwards, that a
// tag counts as done only once its results file is whole, and the marker's own failures.
#include "scanner/logic/MarkerFile.h"

#include <gtest/gtest.h>

#include <optional>

#include "tests/unit/scanner/ScanRig.h"

namespace {

struct MarkerCase {
  const char* what;
  std::optional<std::string> before;  // none: no marker file
  // True when the run stops at the marker: no results file is written, and the marker stays as it
  // was.
  bool holdsTag;                      // the run ends at the marker test
  std::string after;
};

TEST(MarkerFile, FirstLineAgainstTheTag) {
  // The first line must equal the tag byte for byte, ending at CR LF, at 1A hex or at the end of
  // the file; a line feed alone is part of the line. A mismatch, an empty file or no file leads to
  // a full scan. Afterwards the marker holds just the tag and CR LF, and any older lines are
  // dropped.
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
    ScanRig rig;
    rig.ComputerName("PC");
    rig.Setting("Switches", "Distribution", "R7");
    if (c.before) rig.Files.File("C:\\veltrask.dis", *c.before);
    rig.Form.ScanSoftware();
    // A held tag shows as the absence of the results file.
    EXPECT_EQ(rig.Files.FileExists("S:\\share\\PC.zvd"), !c.holdsTag);
    EXPECT_EQ(rig.Files.ContentOf("C:\\veltrask.dis"), c.after);
  }
}

TEST(MarkerFile, LineFeedMarkerMatchesFromTheSecondRunOn) {
  ScanRig rig;
  rig.ComputerName("PC");
  rig.Setting("Switches", "Distribution", "R7");
  rig.Files.File("C:\\veltrask.dis", "R7\n");
  // The first run finds "R7\n" unequal to "R7", so it scans and rewrites the marker as "R7\r\n".
  rig.Form.ScanSoftware();
  // Removing the results file makes the second run's outcome visible: it writes none, because the
  // rewritten marker now matches.
  ASSERT_TRUE(rig.Files.DeleteFile("S:\\share\\PC.zvd"));
  rig.Form.ScanSoftware();
  EXPECT_FALSE(rig.Files.FileExists("S:\\share\\PC.zvd"));
}

TEST(MarkerFile, Failures) {
  struct Case {
    const char* what;
    bool driveC;
    int openError, readError, createError, writeError;
    const char* failingStep;  // "test", "mark" or "" (no failure)
    int raised;               // the EInOutError number
  };
  // By the cases, a marker that cannot be opened counts as not holding the tag, and MarkTag still
  // rewrites it. A failure after opening, at create or at write raises EInOutError with that code.
  // Without drive C, the test step raises nothing, and MarkTag raises code 3.
  const Case cases[] = {
      {"marker cannot be opened for reading: rewritten", true, 5, 0, 0, 0, "", 0},
      {"read-only marker with another tag", true, 0, 0, 5, 0, "mark", 5},
      {"reading fails after opening", true, 0, 103, 0, 0, "test", 103},
      {"writing fails (full disk)", true, 0, 0, 0, 112, "mark", 112},
      {"no drive C", false, 0, 0, 0, 0, "mark", 3},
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
    // The step is set before each call, so a throw from MarkerHoldsTag is attributed to "test" and
    // one from MarkTag to "mark".
    std::string step = "test";
    try {
      EXPECT_FALSE(MarkerHoldsTag(files, "R7"));
      step = "mark";
      MarkTag(files, "R7");
      // Reached only when nothing threw, which only the first case expects.
      EXPECT_STREQ(c.failingStep, "") << "no failure raised";
      EXPECT_EQ(files.ContentOf("C:\\veltrask.dis"), "R7\r\n");
    } catch (const EInOutError& e) {
      EXPECT_EQ(step, c.failingStep) << e.what();
      EXPECT_EQ(e.ErrorCode, c.raised);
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
  // StealthMode 0 shows the window, and a matching marker lets nothing happen after that.
  EXPECT_EQ(rig.Window.Events, (std::vector<std::string>{"Show"}));
  // The registry, the share and the directory listings all stay untouched, because the marker test
  // comes before any scanning.
  EXPECT_EQ(rig.Registry.Created, 0);
  EXPECT_TRUE(rig.Files.FileNames("S:\\share").empty());
  EXPECT_EQ(rig.Files.Listings, 0);
  EXPECT_TRUE(rig.ScanStateFreed());
}

TEST(MarkerFile, EmptyTagNeitherReadsNorWritesTheMarker) {
  // With no Distribution setting the tag is empty. These errors would make any read or rewrite of
  // the marker throw, so a successful scan proves the marker was skipped.
  ScanRig rig;
  FakeNode& marker = rig.Files.File("C:\\veltrask.dis", "R7\r\n");
  marker.ReadError = 5;  // reading or rewriting it would fail the scan
  marker.CreateError = 5;
  rig.Form.ScanSoftware();
  EXPECT_EQ(rig.Files.ContentOf("C:\\veltrask.dis"), "R7\r\n");
  // No computer name is set, so the results file is Unknown.zvd.
  EXPECT_EQ(rig.Files.FileNames("S:\\share"), (std::vector<std::string>{"Unknown.zvd"}));
}

TEST(MarkerFile, RunThatFailsLeavesTheMarkerAsItWas) {
  struct Case {
    const char* what;
    void (*breakRun)(ScanRig&);
  };
  // Each breakRun makes the run fail at a different stage, from reading the computer name to
  // flushing the results file. In every one, the marker must keep the old tag.
  const Case cases[] = {
      {"a computer name that is no text",
       [](ScanRig& rig) {
         rig.Registry.Value("SYSTEM\\CurrentControlSet\\Control\\ComputerName\\ComputerName",
                            "ComputerName", RegType::Dword, "\x01\0\0\0");
       }},
      {"an App Paths value that is no text",
       [](ScanRig& rig) {
         rig.Setting("EXE names", "A", "a.exe");
         rig.Registry.Value("Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\a.exe", "",
                            RegType::Binary, "\x01");
       }},
      {"no results folder", [](ScanRig& rig) { rig.Files.File("S:\\share\\zvd.txt"); }},
      {"the results file is held by a merge",
       [](ScanRig& rig) { rig.Files.File("S:\\share\\PC.zvd", "older").CreateError = 32; }},
      {"the disk fills up", [](ScanRig& rig) { rig.Files.Faults.FreeBytes = 10; }},
      {"the share goes before the flush", [](ScanRig& rig) { rig.Files.Faults.FlushFails = true; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScanRig rig;
    c.breakRun(rig);
    rig.ComputerName("PC");  // the first value of the name counts: the one breakRun gave
    rig.Setting("Switches", "Distribution", "R7");
    rig.Registry.Key("Software\\M\\A");
    rig.Files.File("C:\\veltrask.dis", "R6\r\n");
    // Any Exception is accepted, since the stages raise different kinds.
    EXPECT_THROW(rig.Form.ScanSoftware(), Exception);
    EXPECT_EQ(rig.Files.ContentOf("C:\\veltrask.dis"), "R6\r\n");
    EXPECT_TRUE(rig.ScanStateFreed());
  }
}

TEST(MarkerFile, NextRunWithTheSameTagScansAgain) {
  ScanRig rig;
  rig.ComputerName("PC");
  rig.Setting("Switches", "Distribution", "R7");
  rig.Registry.Key("Software\\M\\A");
  // With ten free bytes, the results file cannot be written and the scan raises EWriteError before
  // marking.
  rig.Files.Faults.FreeBytes = 10;
  EXPECT_THROW(rig.Form.ScanSoftware(), EWriteError);
  // The marker is written only after a whole results file, so a failed first run leaves no marker
  // at all.
  EXPECT_EQ(rig.Files.Find("C:\\veltrask.dis"), nullptr);

  // -1 lifts the space limit.
  rig.Files.Faults.FreeBytes = -1;  // space was freed
  rig.Form.ScanSoftware();
  EXPECT_EQ(rig.Results("S:\\share\\PC.zvd").size(), 1u);
  EXPECT_EQ(rig.Files.ContentOf("C:\\veltrask.dis"), "R7\r\n");
}

TEST(MarkerFile, MarkerIsWrittenOnlyOnceTheResultsFileIsWhole) {
  ScanRig rig;
  rig.ComputerName("PC");
  rig.Setting("Switches", "Distribution", "R7");
  rig.Registry.Key("Software\\M\\A");
  rig.Registry.Key("Software\\M\\B");
  int rewrites = 0;
  // The hook runs at the moment the marker is rewritten. It checks that the results file is by
  // then closed and holds both applications.
  rig.Files.OnRewriteText = [&](const std::string& path) {
    ++rewrites;
    EXPECT_EQ(path, "C:\\veltrask.dis");
    EXPECT_EQ(rig.Files.OpenStreams, 0) << "the results file is still open";
    EXPECT_EQ(Triples(rig.Results("S:\\share\\PC.zvd")),
              (std::vector<Triple>{{"M", "A", ""}, {"M", "B", ""}}));
  };
  rig.Form.ScanSoftware();
  // The marker is rewritten exactly once per scan.
  EXPECT_EQ(rewrites, 1);
  EXPECT_EQ(rig.Files.ContentOf("C:\\veltrask.dis"), "R7\r\n");
}

TEST(MarkerFile, FailingMarkerWriteComesAfterAWholeResultsFile) {
  struct Case {
    const char* what;
    int createError, writeError;
    const char* message;
    const char* markerAfter;
  };
  // A read-only marker keeps the old tag. A write failure leaves it empty, because the old content
  // was cleared when the file was created anew.
  const Case cases[] = {
      {"read-only marker", 5, 0, "File access denied", "R6\r\n"},
      {"drive C full", 0, 112, "I/O error 112", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScanRig rig;
    rig.ComputerName("PC");
    rig.Setting("Switches", "Distribution", "R7");
    rig.Registry.Key("Software\\M\\A");
    FakeNode& marker = rig.Files.File("C:\\veltrask.dis", "R6\r\n");
    marker.CreateError = c.createError;
    marker.WriteError = c.writeError;
    try {
      rig.Form.ScanSoftware();
      FAIL() << "no failure";
    } catch (const EInOutError& e) {
      EXPECT_STREQ(e.what(), c.message);
      EXPECT_STREQ(e.ClassName(), "EInOutError");
    }
    // The inventory arrived whole; the tag is not done, so the next start scans again.
    EXPECT_EQ(rig.Results("S:\\share\\PC.zvd").size(), 1u);
    EXPECT_EQ(rig.Files.ContentOf("C:\\veltrask.dis"), c.markerAfter);
    EXPECT_TRUE(rig.ScanStateFreed());
  }
}

TEST(MarkerFile, FailingMarkerReadEndsTheScanBeforeTheRegistry) {
  // A failing marker read throws before the registry fake creates anything or a results file is
  // written, and the marker keeps its content.
  ScanRig rig;
  rig.Setting("Switches", "Distribution", "R7");
  rig.Files.File("C:\\veltrask.dis", "R6\r\n").ReadError = 5;
  EXPECT_THROW(rig.Form.ScanSoftware(), EInOutError);
  EXPECT_EQ(rig.Registry.Created, 0);
  EXPECT_TRUE(rig.Files.FileNames("S:\\share").empty());
  EXPECT_EQ(rig.Files.ContentOf("C:\\veltrask.dis"), "R6\r\n");
  EXPECT_TRUE(rig.ScanStateFreed());
}

}  // namespace
