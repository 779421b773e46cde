// The registry walk over tables of registry trees, the version key name rule and the Ignore
// List test.
#include <gtest/gtest.h>

#include "scanner/logic/VersionKeyName.h"
#include "tests/unit/scanner/ScanRig.h"

namespace {

TEST(VersionKeyName, Rule) {
  const std::pair<const char*, bool> cases[] = {
      {"1.0", true},     {"2.0", true},   {".", true},         {"X.DLL", true},
      {"a.Dll", true},   {"Settings", false}, {"10", false},   {"{2.0}", false},
      {"2.0}", true},    {"{2.0", false}, {"x.dll", false},    {"1.0dll", false},
      {"", false},       {"v1,0", false},
  };
  for (const auto& [name, isVersion] : cases) EXPECT_EQ(IsVersionKeyName(name), isVersion) << name;
}

struct WalkCase {
  const char* what;
  std::vector<std::string> keys;    // below HKEY_LOCAL_MACHINE\Software, parents made too
  std::vector<std::string> denied;  // keys that refuse reading
  std::vector<Triple> findings;
};

TEST(RegistryWalk, FindingsOfRegistryTrees) {
  const WalkCase cases[] = {
      {"no Software key at all", {}, {}, {}},
      {"Software denied", {"M\\A"}, {""}, {}},
      {"maker without sub-keys", {"M"}, {}, {}},
      {"maker key denied", {"M\\A", "N\\B"}, {"M"}, {{"N", "B", ""}}},
      {"application without sub-keys", {"M\\A"}, {}, {{"M", "A", ""}}},
      {"application key denied", {"M\\A", "M\\B"}, {"M\\A"}, {{"M", "B", ""}}},
      {"Settings and 1.0", {"M\\A\\Settings", "M\\A\\1.0"}, {}, {{"M", "A", "1.0"}}},
      {"Settings alone", {"M\\A\\Settings"}, {}, {{"M", "A", ""}}},
      {"version keys filtered, in enumeration order",
       {"M\\A\\2.0", "M\\A\\{2.0}", "M\\A\\y.dll", "M\\A\\X.DLL", "M\\A\\1.5"},
       {},
       {{"M", "A", "2.0"}, {"M", "A", "X.DLL"}, {"M", "A", "1.5"}}},
      {"a denied version key still counts", {"M\\A\\1.0"}, {"M\\A\\1.0"}, {{"M", "A", "1.0"}}},
      {"makers and applications in enumeration order",
       {"Zeta\\B", "Zeta\\A\\3.1", "Alpha\\C"},
       {},
       {{"Zeta", "B", ""}, {"Zeta", "A", "3.1"}, {"Alpha", "C", ""}}},
      {"Office products below each version",
       {"Microsoft\\Office\\9.0\\Word", "Microsoft\\Office\\9.0\\Excel", "Microsoft\\Office\\Common",
        "Microsoft\\Office\\10.0\\Word", "Microsoft\\Windows\\5.1"},
       {},
       {{"Microsoft", "Office\\Word", "9.0"},
        {"Microsoft", "Office\\Excel", "9.0"},
        {"Microsoft", "Office\\Word", "10.0"},
        {"Microsoft", "Windows", "5.1"}}},
      {"Office version products need no version name",
       {"Microsoft\\Office\\9.0\\Common", "Microsoft\\Office\\9.0\\8.0"},
       {},
       {{"Microsoft", "Office\\Common", "9.0"}, {"Microsoft", "Office\\8.0", "9.0"}}},
      {"Office version without products or denied: nothing for it, no empty version",
       {"Microsoft\\Office\\9.0", "Microsoft\\Office\\10.0\\Word"},
       {"Microsoft\\Office\\10.0"},
       {}},
      {"Office without version keys", {"Microsoft\\Office\\Common"}, {}, {{"Microsoft", "Office", ""}}},
      {"Office without sub-keys", {"Microsoft\\Office"}, {}, {{"Microsoft", "Office", ""}}},
      {"Office in another case is a plain application",
       {"Microsoft\\OFFICE\\9.0\\Word", "microsoft\\Office\\9.0\\Word"},
       {},
       {{"Microsoft", "OFFICE", "9.0"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScanRig rig;
    rig.ComputerName("PC1");
    for (const auto& key : c.keys) rig.Registry.Key("Software\\" + key);
    for (const auto& key : c.denied) rig.Registry.Key("Software\\" + key).AccessDenied = true;
    rig.Form.ScanSoftware();
    EXPECT_EQ(Triples(rig.Results("S:\\share\\PC1.zvd")), c.findings);
    for (const auto& rec : rig.Results("S:\\share\\PC1.zvd")) {
      EXPECT_EQ(rec.Verification, 0);
      EXPECT_EQ(rec.AppPath, "");
    }
    EXPECT_EQ(rig.Registry.OpenKeysLeft, 0);
  }
}

TEST(RegistryWalk, NoKeyStaysOpenAndNothingIsCreated) {
  ScanRig rig;
  rig.Registry.Key("Software\\M\\A\\1.0");
  rig.Registry.Key("Software\\Microsoft\\Office\\9.0\\Word");
  rig.Registry.Key("Software\\Empty");
  rig.Form.ScanSoftware();
  int open = 0;
  for (const auto& entry : rig.Registry.Log) {
    if (entry.rfind("open ", 0) == 0) {
      EXPECT_EQ(open, 0) << "a key was still open before " << entry;
      open = 1;
    } else if (entry == "close") {
      open = 0;
    }
  }
  EXPECT_EQ(open, 0);
  // The walk reads the machine's branch: the same keys for the current user yield nothing.
  ScanRig userOnly;
  userOnly.Registry.CurrentUser.Sub("Software").Sub("M").Sub("A");
  userOnly.Form.ScanSoftware();
  EXPECT_TRUE(userOnly.Results("S:\\share\\Unknown.zvd").empty());
}

TEST(RegistryWalk, StatusNamesEveryMakerThatPassesTheIgnoreList) {
  ScanRig rig;
  rig.Setting("Ignore Apps", "skipped", "");
  rig.Registry.Key("Software\\Open\\A");
  rig.Registry.Key("Software\\Skipped\\A");
  rig.Registry.Key("Software\\Denied\\A");
  rig.Registry.Key("Software\\Denied").AccessDenied = true;
  rig.Registry.Key("Software\\Bare");
  rig.Form.ScanSoftware();
  EXPECT_EQ(rig.Statuses(),
            (std::vector<std::string>{"Scanning Registry", "Scanning Open", "Scanning Denied",
                                      "Scanning Bare", "Retrieving EXE names", "Writing Log"}));
}

TEST(IgnoreList, NotIgnoredRule) {
  struct Case {
    std::vector<std::string> entries;  // as loaded, upper-cased already
    bool useIgnoreList;
    const char* name;
    bool scanned;
  };
  const Case cases[] = {
      {{}, true, "Microsoft", true},
      {{"MICROSOFT"}, true, "Microsoft", false},
      {{"MICROSOFT"}, true, "microsoft", false},
      {{"MICROSOFT"}, false, "Microsoft", true},
      {{"MICROSOFT"}, true, "Microsoft\\Office", true},
      {{"MICROSOFT\\OFFICE"}, true, "Microsoft\\Office", false},
      {{"MICROSOFT"}, true, "Micro", true},
      {{"MICRO"}, true, "Microsoft", true},
      {{"CAF\xe9"}, true, "caf\xe9", false},
      {{"CAF\xe9"}, true, "Caf\xc9", true},
      {{"A", "B", "MICROSOFT"}, true, "Microsoft", false},
      {{"\\MICROSOFT"}, true, "Microsoft", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScanRig rig;
    rig.Form.IgnoreList = std::make_unique<TStringList>();
    for (const auto& entry : c.entries) rig.Form.IgnoreList->Add(entry);
    rig.Form.ScanSwitches.UseIgnoreList = c.useIgnoreList;
    EXPECT_EQ(rig.Form.NotIgnored(c.name), c.scanned);
  }
}

TEST(IgnoreList, EntriesFromTheSettingsFileApplyToTheWalk) {
  struct Case {
    std::vector<std::string> entries;
    const char* useIgnoreList;
    std::vector<Triple> findings;
  };
  const Case cases[] = {
      {{}, "1",
       {{"Microsoft", "Office\\S", "9.0"}, {"Microsoft", "Office\\T", "9.0"},
        {"Microsoft", "Office\\S", "10.0"}, {"Microsoft", "Paint", ""}, {"Other", "App", ""}}},
      {{"microsoft"}, "1", {{"Other", "App", ""}}},
      {{"microsoft"}, "0",
       {{"Microsoft", "Office\\S", "9.0"}, {"Microsoft", "Office\\T", "9.0"},
        {"Microsoft", "Office\\S", "10.0"}, {"Microsoft", "Paint", ""}, {"Other", "App", ""}}},
      {{"Microsoft\\Office"}, "1", {{"Microsoft", "Paint", ""}, {"Other", "App", ""}}},
      {{"Microsoft\\Office\\s"}, "1",
       {{"Microsoft", "Office\\T", "9.0"}, {"Microsoft", "Paint", ""}, {"Other", "App", ""}}},
      {{"Microsoft\\Office\\9.0"}, "1",
       {{"Microsoft", "Office\\S", "9.0"}, {"Microsoft", "Office\\T", "9.0"},
        {"Microsoft", "Office\\S", "10.0"}, {"Microsoft", "Paint", ""}, {"Other", "App", ""}}},
      {{"other\\app", "Office"}, "1",
       {{"Microsoft", "Office\\S", "9.0"}, {"Microsoft", "Office\\T", "9.0"},
        {"Microsoft", "Office\\S", "10.0"}, {"Microsoft", "Paint", ""}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entries.empty() ? std::string("no entries") : c.entries[0]);
    ScanRig rig;
    rig.ComputerName("PC");
    for (const auto& entry : c.entries) rig.Setting("Ignore Apps", entry, "");
    rig.Setting("Switches", "UseIgnoreList", c.useIgnoreList);
    rig.Registry.Key("Software\\Microsoft\\Office\\9.0\\S");
    rig.Registry.Key("Software\\Microsoft\\Office\\9.0\\T");
    rig.Registry.Key("Software\\Microsoft\\Office\\10.0\\S");
    rig.Registry.Key("Software\\Microsoft\\Paint");
    rig.Registry.Key("Software\\Other\\App");
    rig.Form.ScanSoftware();
    EXPECT_EQ(Triples(rig.Results("S:\\share\\PC.zvd")), c.findings);
  }
}

}  // namespace
