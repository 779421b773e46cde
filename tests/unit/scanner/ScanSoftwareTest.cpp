// The scan as a whole: defaults without a settings file, the window, the computer name, the
// order of status texts, and the lifetimes and clean-ups of the scan's objects.
#include <gtest/gtest.h>

#include "tests/unit/scanner/ScanRig.h"

namespace {

const std::string kComputerNameKey = "SYSTEM\\CurrentControlSet\\Control\\ComputerName\\ComputerName";

// With no settings file the defaults hold. The window is hidden, and the drive search runs, so the
// fixed drive C is searched and run.exe is reported after the registry finding. No marker file is
// written because no tag is set.
TEST(ScanSoftware, WithoutSettingsFile) {
  ScanRig rig;
  rig.Files.DriveTypes['C'] = DRIVE_KIND_FIXED;
  rig.Files.File("C:\\tools\\run.exe");
  rig.Registry.Key("Software\\M\\A");
  rig.Form.ScanSoftware();
  // Stealth on: hidden; drive search on; Ignore List on but empty; no tag: no marker.
  EXPECT_EQ(rig.Window.Events.front(), "Hide");
  EXPECT_EQ(rig.Files.Find("C:\\veltrask.dis"), nullptr);
  const auto results = rig.Results("S:\\share\\Unknown.zvd");
  ASSERT_EQ(results.size(), 2u);
  EXPECT_EQ(results[0], (TResultsRec{"M", "A", "", 0, ""}));
  EXPECT_EQ(results[1], (TResultsRec{"", "", "", 2, "C:\\tools\\run.exe"}));
  // Every form-owned object is released, and each registry object made was destroyed.
  EXPECT_TRUE(rig.ScanStateFreed());
  EXPECT_EQ(rig.Form.MachineName, "Unknown");
}

TEST(ScanSoftware, StealthModeChoosesTheWindow) {
  // Only values read as zero, in decimal or in 0x or $ hex, show the window; anything else,
  // unreadable or empty included, hides it.
  const std::pair<const char*, const char*> cases[] = {
      {"0", "Show"}, {"0x0", "Show"}, {"$0", "Show"}, {"1", "Hide"}, {"2", "Hide"},
      {"-1", "Hide"}, {"false", "Hide"}, {"off", "Hide"}, {"", "Hide"},
  };
  for (const auto& [value, event] : cases) {
    SCOPED_TRACE(value);
    ScanRig rig;
    rig.Setting("Switches", "StealthMode", value);
    rig.Form.ScanSoftware();
    ASSERT_FALSE(rig.Window.Events.empty());
    EXPECT_EQ(rig.Window.Events.front(), event);
    // With an empty registry the three texts are Scanning Registry, Retrieving EXE names and
    // Writing Log.
    EXPECT_EQ(rig.Window.Events.size(), 4u);  // the window and three status texts, no more
  }
}

TEST(ScanSoftware, ReadSwitchesFromTheSettingsFile) {
  ScanRig rig;
  // Section and key names match regardless of letter case, and "0X0" reads as zero.
  rig.Setting("SWITCHES", "useignorelist", "0");
  rig.Setting("Switches", "SearchForExe", "0X0");
  rig.Setting("Switches", "StealthMode", "7");
  rig.Setting("Switches", "Distribution", " Tag=2 ");
  // ReadSwitches reads through IniFile, so it is opened here by hand; its path differs in case
  // from the one Setting writes to.
  rig.Form.IniFile = std::make_unique<TIniFile>(rig.Profiles, "S:\\share\\VELTRASK.INI");
  const TSwitchRec switches = rig.Form.ReadSwitches();
  EXPECT_FALSE(switches.UseIgnoreList);
  EXPECT_FALSE(switches.SearchForExe);
  EXPECT_TRUE(switches.StealthMode);
  // Distribution is kept with its surrounding spaces.
  EXPECT_EQ(switches.Distribution, " Tag=2 ");
}

TEST(ScanSoftware, StatusTextsInOrder) {
  ScanRig rig;
  rig.Setting("Switches", "StealthMode", "0");
  rig.Files.DriveTypes['C'] = DRIVE_KIND_FIXED;
  rig.Registry.Key("Software\\First\\A");
  rig.Registry.Key("Software\\Second");
  rig.Form.ScanSoftware();
  // Second has no application but is still named.
  EXPECT_EQ(rig.Window.Events,
            (std::vector<std::string>{"Show", "Status Scanning Registry", "Status Scanning First",
                                      "Status Scanning Second", "Status Retrieving EXE names",
                                      "Status Writing Log"}));
}

TEST(ScanSoftware, ComputerName) {
  struct Case {
    const char* what;
    bool key, denied;
    RegType type;
    std::string data;
    const char* file;
  };
  // String data is taken as stored, with %X% left unexpanded, and cut at its first NUL. An empty
  // value, a missing or denied key, or a name holding a path, a colon or a control character falls
  // back to Unknown. The results file is the only file in the base folder.
  const Case cases[] = {
      {"a name", true, false, RegType::Sz, "PC-17", "PC-17.zvd"},
      {"expandable text", true, false, RegType::ExpandSz, "PC%X%", "PC%X%.zvd"},
      {"cut at the first NUL", true, false, RegType::Sz, std::string("PC\0junk", 7), "PC.zvd"},
      {"empty", true, false, RegType::Sz, "", "Unknown.zvd"},
      {"empty data of another type", true, false, RegType::Dword, "", "Unknown.zvd"},
      {"no key", false, false, RegType::Sz, "", "Unknown.zvd"},
      {"key refuses reading", true, true, RegType::Sz, "PC-17", "Unknown.zvd"},
      {"a path out of the results folder", true, false, RegType::Sz, "..\\..\\PC", "Unknown.zvd"},
      {"a stream of another file", true, false, RegType::Sz, "PC:x", "Unknown.zvd"},
      {"a control character", true, false, RegType::Sz, "PC\r", "Unknown.zvd"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScanRig rig;
    if (c.key) {
      rig.Registry.Value(kComputerNameKey, "ComputerName", c.type, c.data);
      rig.Registry.Key(kComputerNameKey).AccessDenied = c.denied;
    }
    rig.Form.ScanSoftware();
    EXPECT_EQ(rig.Files.FileNames("S:\\share"), (std::vector<std::string>{c.file}));
  }
}

TEST(ScanSoftware, ComputerNameOfWrongTypeFailsAfterTheCleanUps) {
  ScanRig rig;
  rig.Setting("Ignore Apps", "X", "");
  rig.Setting("EXE names", "A", "a.exe");
  // Binary data for the name raises the error only after every object is released; one registry
  // object was made, no results file exists, and no Software key was touched.
  rig.Registry.Value(kComputerNameKey, "ComputerName", RegType::Binary, "\x01\x02");
  rig.Registry.Key("Software\\M\\A");
  try {
    rig.Form.ScanSoftware();
    FAIL() << "no failure";
  } catch (const ERegistryException& e) {
    EXPECT_STREQ(e.what(), "Invalid data type for 'ComputerName'");
    EXPECT_STREQ(e.ClassName(), "ERegistryException");
  }
  EXPECT_TRUE(rig.ScanStateFreed());
  EXPECT_EQ(rig.Registry.Created, 1);
  EXPECT_TRUE(rig.Files.FileNames("S:\\share").empty());
  // The walk had not begun.
  for (const auto& entry : rig.Registry.Log) EXPECT_EQ(entry.find("\\Software"), std::string::npos) << entry;
}

TEST(ScanSoftware, ObjectsLiveForTheirPartOfTheScan) {
  ScanRig rig;
  rig.Setting("Ignore Apps", "X", "");
  rig.Setting("EXE names", "A", "a.exe");
  rig.Registry.Key("Software\\M\\A");
  std::vector<std::string> seen;
  rig.Registry.OnOpen = [&](const std::string& path) {
    const TSplashForm& form = rig.Form;
    // During walk and look-up, the registry, results and exe lists are alive and the settings file
    // is already closed; the Ignore List lives through the walk and is gone by the look-up.
    const bool during = form.Reg && form.ResultsList && form.ExeNames && !form.IniFile;
    if (path.find("App Paths") != std::string::npos)
      seen.push_back(std::string("look-up ") + (during && !form.IgnoreList ? "ok" : "wrong"));
    else if (path.rfind("\\Software", 0) == 0)
      seen.push_back(std::string("walk ") + (during && form.IgnoreList ? "ok" : "wrong"));
  };
  rig.Form.ScanSoftware();
  // The walk: Software, M and M\A in the 64-bit view, Software in the 32-bit view (which holds
  // nothing); the look-up: App Paths in each view.
  EXPECT_EQ(seen, (std::vector<std::string>{"walk ok", "walk ok", "walk ok", "walk ok",
                                            "look-up ok", "look-up ok"}));
  EXPECT_TRUE(rig.ScanStateFreed());
}

TEST(ScanSoftware, FailureInTheLookUpPassesCleanUpA) {
  ScanRig rig;
  rig.ComputerName("PC");
  rig.Setting("EXE names", "A", "a.exe");
  rig.Registry.Key("Software\\M\\A");
  // A DWORD default value under App Paths for a.exe makes the look-up fail; the empty name in the
  // message is that default value's name.
  rig.Registry.Value("Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\a.exe", "",
                     RegType::Dword, "\x05\0\0\0");
  try {
    rig.Form.ScanSoftware();
    FAIL() << "no failure";
  } catch (const ERegistryException& e) {
    EXPECT_STREQ(e.what(), "Invalid data type for ''");
  }
  EXPECT_TRUE(rig.ScanStateFreed());
  EXPECT_TRUE(rig.Files.FileNames("S:\\share").empty());
}

}  // namespace
