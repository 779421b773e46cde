// Where the results file goes, what it is called, and that it is written whole or not at all.
#include <gtest/gtest.h>

#include "tests/unit/scanner/ScanRig.h"

namespace {

// Each case lays out entries under S:\share and checks where PC.zvd lands. A plain folder named
// zvd, in either letter case shown, takes the file. A hidden or system zvd folder, a longer name
// such as zvdx, or no folder at all leaves the file in the share itself.
TEST(WriteResultsFile, ResultsFolder) {
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, int>> entries;  // below the base folder: name, attributes
    const char* file;                                   // empty: creation fails
  };
  const Case cases[] = {
      {"no zvd", {}, "S:\\share\\PC.zvd"},
      {"folder zvd", {{"zvd", faDirectory}}, "S:\\share\\zvd\\PC.zvd"},
      {"folder ZVD", {{"ZVD", faDirectory}}, "S:\\share\\ZVD\\PC.zvd"},
      {"hidden folder zvd", {{"zvd", faDirectory | faHidden}}, "S:\\share\\PC.zvd"},
      {"system folder zvd", {{"zvd", faDirectory | faSysFile}}, "S:\\share\\PC.zvd"},
      {"folder zvd.old and folder zvd", {{"zvd.old", faDirectory}, {"zvd", faDirectory}},
       "S:\\share\\zvd\\PC.zvd"},
      {"plain file zvd.txt only", {{"zvd.txt", faArchive}}, ""},
      {"folder zvdx does not match", {{"zvdx", faDirectory}}, "S:\\share\\PC.zvd"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScanRig rig;
    rig.ComputerName("PC");
    rig.Registry.Key("Software\\M\\A");
    for (const auto& [name, attr] : c.entries) {
      if (attr & faDirectory)
        rig.Files.Folder("S:\\share\\" + name, attr);
      else
        rig.Files.File("S:\\share\\" + name, "", attr);
    }
    // A non-empty expected path means the scan must succeed and leave one record there, matching
    // the one registry key made above.
    if (*c.file) {
      rig.Form.ScanSoftware();
      EXPECT_EQ(rig.Results(c.file).size(), 1u);
    } else {
      // With only the file zvd.txt present, the scan must throw. The expected message names a path
      // inside zvd, and afterwards the share must hold nothing but zvd.txt, so no partial file is
      // left behind.
      try {
        rig.Form.ScanSoftware();
        FAIL() << "no failure";
      } catch (const EFCreateError& e) {
        EXPECT_STREQ(e.what(), "Cannot create file S:\\share\\zvd\\PC.zvd");
        EXPECT_STREQ(e.ClassName(), "EFCreateError");
      }
      EXPECT_EQ(rig.Files.FileNames("S:\\share"), (std::vector<std::string>{"zvd.txt"}));
    }
    // This is checked after both branches, so the scanner's working state must be released whether
    // the write succeeded or threw.
    EXPECT_TRUE(rig.ScanStateFreed());
  }
}

// The free-name search appends 10 each time the candidate is taken: a taken Unknown.zvd gives
// Unknown10, and if that is taken too it gives Unknown1010. It stops at the first free candidate,
// so a taken Unknown1010 with Unknown10 free still yields Unknown10. A registry name such as PC or
// UNKNOWN overwrites its own file, while the name Unknown is searched like an absent one.
TEST(WriteResultsFile, NamingRule) {
  struct Case {
    const char* what;
    const char* computer;                  // empty: no name in the registry
    std::vector<std::string> existing;     // files in the results folder before the run
    std::vector<std::string> takenAtCreate;// taken by another scanner after the probe
    const char* written;
    const char* machineName;
  };
  const Case cases[] = {
      {"unnamed, free", "", {}, {}, "Unknown.zvd", "Unknown"},
      {"unnamed, taken once", "", {"Unknown.zvd"}, {}, "Unknown10.zvd", "Unknown10"},
      {"unnamed, taken twice", "", {"Unknown.zvd", "Unknown10.zvd"}, {}, "Unknown1010.zvd", "Unknown1010"},
      {"unnamed, a gap is not used", "", {"Unknown.zvd", "Unknown1010.zvd"}, {}, "Unknown10.zvd", "Unknown10"},
      {"named Unknown in the registry", "Unknown", {"Unknown.zvd"}, {}, "Unknown10.zvd", "Unknown10"},
      {"UNKNOWN replaces its file", "UNKNOWN", {"UNKNOWN.zvd"}, {}, "UNKNOWN.zvd", "UNKNOWN"},
      {"a name replaces its file", "PC", {"PC.zvd", "Unknown.zvd"}, {}, "PC.zvd", "PC"},
      {"another scanner takes the free name first", "", {}, {"Unknown.zvd"}, "Unknown10.zvd", "Unknown10"},
      {"and the next one too", "", {"Unknown.zvd"}, {"Unknown10.zvd"}, "Unknown1010.zvd", "Unknown1010"},
      {"a name no file can bear seeks a free one", "..\\PC", {"Unknown.zvd"}, {}, "Unknown10.zvd", "Unknown10"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScanRig rig;
    if (*c.computer) rig.ComputerName(c.computer);
    rig.Registry.Key("Software\\M\\A");
    for (const auto& name : c.existing) rig.Files.File("S:\\share\\" + name, "older file");
    // TakenAtCreate names pass the probe as free but are occupied when the file is created, so the
    // search must continue past them.
    for (const auto& name : c.takenAtCreate) rig.Files.TakenAtCreate.insert("S:\\share\\" + name);
    rig.Form.ScanSoftware();
    EXPECT_EQ(rig.Results(std::string("S:\\share\\") + c.written).size(), 1u);
    // MachineName must follow the chosen file name without its extension.
    EXPECT_EQ(rig.Form.MachineName, c.machineName);
    // Every other file is as it was.
    for (const auto& name : c.existing)
      if (name != c.written) {
        // Older files that were not the target keep their content, so the search never overwrites
        // a taken candidate.
        EXPECT_EQ(rig.Files.ContentOf("S:\\share\\" + name), "older file") << name;
      }
    for (const auto& name : c.takenAtCreate)
      EXPECT_EQ(rig.Files.ContentOf("S:\\share\\" + name), "another scanner's file") << name;
  }
}

// The unnamed scan creates its file exclusively ("new"), so a name claimed meanwhile is not
// overwritten. A named scan replaces its own file.
TEST(WriteResultsFile, ExclusiveCreateOnlyForTheUnnamed) {
  ScanRig unnamed;
  unnamed.Form.ScanSoftware();
  EXPECT_EQ(unnamed.Files.StreamsCreated, (std::vector<std::string>{"new S:\\share\\Unknown.zvd"}));
  ScanRig named;
  named.ComputerName("PC");
  named.Form.ScanSoftware();
  EXPECT_EQ(named.Files.StreamsCreated, (std::vector<std::string>{"replace S:\\share\\PC.zvd"}));
}

TEST(WriteResultsFile, FolderNamedLikeTheFreeNameIsPassedByTheExclusiveCreate) {
  // The probe sees files only, so a folder Unknown.zvd leaves the name free; the exclusive
  // create then finds the name taken, and the search for a free name goes on.
  ScanRig rig;
  rig.Registry.Key("Software\\M\\A");
  rig.Files.Folder("S:\\share\\Unknown.zvd");
  rig.Files.File("S:\\share\\Unknown.zvd\\inside.txt", "kept");
  rig.Form.ScanSoftware();
  // The folder passed the probe as free, the exclusive create then failed on it, and the search
  // moved on to Unknown10. The folder and its content stay as they were.
  EXPECT_EQ(rig.Form.MachineName, "Unknown10");
  EXPECT_EQ(rig.Results("S:\\share\\Unknown10.zvd").size(), 1u);
  EXPECT_EQ(rig.Files.StreamsCreated, (std::vector<std::string>{"new S:\\share\\Unknown10.zvd"}));
  EXPECT_TRUE(rig.Files.Find("S:\\share\\Unknown.zvd")->IsFolder());
  EXPECT_EQ(rig.Files.ContentOf("S:\\share\\Unknown.zvd\\inside.txt"), "kept");
  EXPECT_TRUE(rig.ScanStateFreed());
}

// No registry key means no findings, and the empty file still replaces the older PC.zvd rather
// than leaving it in place.
TEST(WriteResultsFile, EmptyListGivesAnEmptyFileThatReplacesTheOlderOne) {
  ScanRig rig;
  rig.ComputerName("PC");
  rig.Files.File("S:\\share\\PC.zvd", "older file");
  rig.Form.ScanSoftware();
  EXPECT_EQ(rig.Files.ContentOf("S:\\share\\PC.zvd"), "");
}

TEST(WriteResultsFile, ReadOnlyOrHeldFileFailsAndStaysAsItWas) {
  ScanRig rig;
  rig.ComputerName("PC");
  rig.Registry.Key("Software\\M\\A");
  // CreateError 5 makes creating over PC.zvd fail, so the scan throws EFCreateError and the older
  // content must survive.
  rig.Files.File("S:\\share\\PC.zvd", "older file").CreateError = 5;
  EXPECT_THROW(rig.Form.ScanSoftware(), EFCreateError);
  EXPECT_EQ(rig.Files.ContentOf("S:\\share\\PC.zvd"), "older file");
}

// Three findings of 19 bytes each: 57 bytes in all.
void ThreeFindings(ScanRig& rig) {
  rig.Registry.Key("Software\\M\\A");
  rig.Registry.Key("Software\\M\\B");
  rig.Registry.Key("Software\\N\\C");
}

TEST(WriteResultsFile, FileThatCannotBeWrittenWholeIsAnErrorAndLeavesNoFile) {
  using Faults = FakeFileSystem::StreamFaults;
  struct Case {
    const char* what;
    const char* computer;  // empty: no name in the registry
    Faults faults;
  };
  // The three findings need 57 bytes, so each FreeBytes value stops the write short: 0 before any
  // byte, 10 inside the first 19-byte record, 19 right after it, and 56 one byte before the end.
  // The other faults fail the flush or the close, or refuse the delete marking or its undo.
  const Case cases[] = {
      {"disk full at the first byte", "PC", {.FreeBytes = 0}},
      {"disk full inside the first record", "PC", {.FreeBytes = 10}},
      {"disk full between two records", "PC", {.FreeBytes = 19}},
      {"disk full at the last byte", "PC", {.FreeBytes = 56}},
      {"a buffered write fails at the flush", "PC", {.FlushFails = true}},
      {"the share is gone before the flush", "PC", {.FlushFails = true, .NameGone = true}},
      {"the close fails", "PC", {.CloseFails = true}},
      {"no right to delete through the handle", "PC", {.FreeBytes = 30, .DeleteRefused = true}},
      {"the mark cannot be taken back", "PC", {.KeepRefused = true}},
      {"the claimed free name is given up", "", {.FreeBytes = 30}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScanRig rig;
    if (*c.computer) rig.ComputerName(c.computer);
    ThreeFindings(rig);
    rig.Files.Faults = c.faults;
    // The unnamed case writes Unknown.zvd, the free name it claimed, which must be given up on
    // failure just as PC.zvd is.
    const std::string path = std::string("S:\\share\\") + (*c.computer ? "PC" : "Unknown") + ".zvd";
    try {
      rig.Form.ScanSoftware();
      FAIL() << "no failure";
    } catch (const EWriteError& e) {
      EXPECT_EQ(e.Message(), "Cannot write file " + path);
      EXPECT_STREQ(e.ClassName(), "EWriteError");
    }
    // Whatever failed, nothing may remain under the name and every stream must be closed.
    EXPECT_EQ(rig.Files.Find(path), nullptr) << "a cut file stays under the name";
    EXPECT_EQ(rig.Files.OpenStreams, 0);
    EXPECT_TRUE(rig.ScanStateFreed());
  }
}

TEST(WriteResultsFile, FileThatJustFitsIsWrittenWhole) {
  ScanRig rig;
  rig.ComputerName("PC");
  ThreeFindings(rig);
  // 57 is exactly the size of the three records, so the write fits with no byte to spare.
  rig.Files.Faults.FreeBytes = 57;
  rig.Form.ScanSoftware();
  EXPECT_EQ(Triples(rig.Results("S:\\share\\PC.zvd")),
            (std::vector<Triple>{{"M", "A", ""}, {"M", "B", ""}, {"N", "C", ""}}));
  EXPECT_EQ(rig.Files.OpenStreams, 0);
}

TEST(WriteResultsFile, WithoutTheRightToDeleteAWholeFileStays) {
  ScanRig rig;
  rig.ComputerName("PC");
  ThreeFindings(rig);
  // Both refusals are set, but the write succeeds, so nothing is marked for deletion and the full
  // file with three records stays.
  rig.Files.Faults.DeleteRefused = true;
  rig.Files.Faults.KeepRefused = true;  // never asked: nothing was marked
  rig.Form.ScanSoftware();
  EXPECT_EQ(rig.Results("S:\\share\\PC.zvd").size(), 3u);
}

}  // namespace
