// The registry walk over tables of registry trees in both views, names outside the code page,
// the version key name rule and the Ignore List test.
#include <gtest/gtest.h>

#include "common/AnsiText.h"
#include "scanner/logic/VersionKeyName.h"
#include "tests/unit/scanner/ScanRig.h"

namespace {

// Going by the cases, a version name needs a dot and must not start with '{'. A lower-case "dll"
// at its end rejects it, while "DLL" or "Dll" there does not, so the ending test is
// case-sensitive. A closing '}' alone, as in "2.0}", still passes.
TEST(VersionKeyName, Rule) {
  const std::pair<const char*, bool> cases[] = {
      {"1.0", true},     {"2.0", true},   {".", true},         {"X.DLL", true},
      {"a.Dll", true},   {"Settings", false}, {"10", false},   {"{2.0}", false},
      {"2.0}", true},    {"{2.0", false}, {"x.dll", false},    {"1.0dll", false},
      {"", false},       {"v1,0", false},
  };
  for (const auto& [name, isVersion] : cases) EXPECT_EQ(IsVersionKeyName(name), isVersion) << name;
}

// One row of the walk table: the registry to build and the findings the walk must write for it.
struct WalkCase {
  const char* what;
  std::vector<std::string> keys;    // below HKEY_LOCAL_MACHINE\Software, parents made too
  std::vector<std::string> denied;  // keys that refuse reading
  // The expected (maker, application, version) triples in results-file order; an empty version
  // means the application had no sub-key that counts as a version.
  std::vector<Triple> findings;
};

TEST(RegistryWalk, FindingsOfRegistryTrees) {
  // A maker alone yields nothing. An application yields one finding per version sub-key, or one
  // with an empty version when none counts. A denied maker or application is skipped while its
  // siblings go on, but a denied version key still gives a finding. Findings follow the listed key
  // order, so Zeta comes before Alpha and nothing is sorted. Below Microsoft\Office, spelled
  // exactly so, each product under each version key becomes "Office\Product" with that version. A
  // version key with no readable products adds nothing.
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
    // Keys are made first and denied afterwards; an empty entry names Software itself, which is
    // how the "Software denied" row refuses the whole walk.
    for (const auto& key : c.denied) rig.Registry.Key("Software\\" + key).AccessDenied = true;
    rig.Form.ScanSoftware();
    // The computer name is PC1, so the findings land in PC1.zvd in the base folder.
    EXPECT_EQ(Triples(rig.Results("S:\\share\\PC1.zvd")), c.findings);
    // Registry findings carry verification 0 and no path, unlike the drive-search record in
    // ScanSoftware.WithoutSettingsFile, which has 2 and a path.
    for (const auto& rec : rig.Results("S:\\share\\PC1.zvd")) {
      EXPECT_EQ(rec.Verification, 0);
      EXPECT_EQ(rec.AppPath, "");
    }
    // Every key the walk opened is closed again, on denied and empty branches too.
    EXPECT_EQ(rig.Registry.OpenKeysLeft, 0);
  }
}

TEST(RegistryWalk, NoKeyStaysOpenAndNothingIsCreated) {
  ScanRig rig;
  rig.Registry.Key("Software\\M\\A\\1.0");
  rig.Registry.Key("Software\\Microsoft\\Office\\9.0\\Word");
  rig.Registry.Key("Software\\Empty");
  rig.Form.ScanSoftware();
  // Replays the fake's log: a second "open " entry before a "close" would mean two keys were held
  // at once, so the walk closes each key before opening the next.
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
  // These keys exist only under the current user's hive.
  userOnly.Registry.CurrentUser.Sub("Software").Sub("M").Sub("A");
  userOnly.Form.ScanSoftware();
  // With no computer name set, the file is Unknown.zvd, and it must hold no records.
  EXPECT_TRUE(userOnly.Results("S:\\share\\Unknown.zvd").empty());
}

TEST(RegistryWalk, StatusNamesEveryMakerThatPassesTheIgnoreList) {
  ScanRig rig;
  // The entry is lower-case while the key is "Skipped", so the Ignore List test ignores letter
  // case here.
  rig.Setting("Ignore Apps", "skipped", "");
  rig.Registry.Key("Software\\Open\\A");
  rig.Registry.Key("Software\\Skipped\\A");
  rig.Registry.Key("Software\\Denied\\A");
  // Denied is still named in the status texts although its key refuses reading.
  rig.Registry.Key("Software\\Denied").AccessDenied = true;
  rig.Registry.Key("Software\\Bare");
  rig.Form.ScanSoftware();
  // Bare has no application yet is named; only Skipped, held back by the Ignore List, is missing
  // between the fixed first and last texts.
  EXPECT_EQ(rig.Statuses(),
            (std::vector<std::string>{"Scanning Registry", "Scanning Open", "Scanning Denied",
                                      "Scanning Bare", "Retrieving EXE names", "Writing Log"}));
}

// The walk of both views: the 64-bit view's findings first, then the 32-bit view's that the
// 64-bit view did not make (byte for byte), each view walked in its own order.
struct ViewCase {
  const char* what;
  std::vector<std::string> keys64;  // below Software in each view, parents made too
  std::vector<std::string> keys32;
  std::vector<std::string> shared;  // keys that both views show
  std::vector<Triple> findings;
};

// A 32-bit finding is dropped only when its whole triple equals a 64-bit one, letter case
// counting, whatever key produced it; a shared key gives one finding. Wow6432Node in any letter
// case is neither maker nor application, while names that merely begin with it are ordinary.
TEST(RegistryWalk, BothViews) {
  const ViewCase cases[] = {
      {"64-bit view only", {"M\\A\\1.0"}, {}, {}, {{"M", "A", "1.0"}}},
      {"32-bit view only", {}, {"M\\A\\1.0"}, {}, {{"M", "A", "1.0"}}},
      {"installed in both forms: one finding", {"M\\A\\1.0"}, {"M\\A\\1.0"}, {},
       {{"M", "A", "1.0"}}},
      {"a shared key: one finding", {}, {}, {"M\\A\\1.0"}, {{"M", "A", "1.0"}}},
      {"the 64-bit view first, each in its own order",
       {"Z\\B", "A\\C"}, {"Y\\D", "Z\\B", "A\\E"}, {},
       {{"Z", "B", ""}, {"A", "C", ""}, {"Y", "D", ""}, {"A", "E", ""}}},
      {"versions of one application in both views",
       {"M\\A\\2.0"}, {"M\\A\\1.0", "M\\A\\2.0", "M\\A\\3.0"}, {},
       {{"M", "A", "2.0"}, {"M", "A", "1.0"}, {"M", "A", "3.0"}}},
      {"no version is not the same finding as a version", {"M\\A"}, {"M\\A\\1.0"}, {},
       {{"M", "A", ""}, {"M", "A", "1.0"}}},
      {"letter case counts in the comparison", {"M\\A"}, {"m\\a"}, {},
       {{"M", "A", ""}, {"m", "a", ""}}},
      {"a 32-bit finding equal to a 64-bit one from another key",
       {"M\\A\\Settings"}, {"M\\A"}, {}, {{"M", "A", ""}}},
      {"shared keys beside keys of each view",
       {"M\\Wide\\1.0"}, {"M\\Narrow\\1.0"}, {"M\\Both\\1.0"},
       {{"M", "Wide", "1.0"}, {"M", "Both", "1.0"}, {"M", "Narrow", "1.0"}}},
      {"Office in each view",
       {"Microsoft\\Office\\16.0\\Word"}, {"Microsoft\\Office\\9.0\\Word",
                                              "Microsoft\\Office\\16.0\\Word"}, {},
       {{"Microsoft", "Office\\Word", "16.0"}, {"Microsoft", "Office\\Word", "9.0"}}},
      // The 32-bit view lies below Software\Wow6432Node in the 64-bit view.
      {"Wow6432Node is no maker in any letter case", {"wow6432NODE\\M\\A"}, {"N\\B"}, {},
       {{"M", "A", ""}, {"N", "B", ""}}},
      {"Wow6432Node is no application below Classes or any maker",
       {"Classes\\Wow6432Node\\CLSID", "Classes\\.txt", "M\\WOW6432Node\\1.0", "M\\A"}, {},
       {}, {{"Classes", ".txt", ""}, {"M", "A", ""}}},
      {"names that only look like it are makers",
       {"Wow6432Nodes\\A", "Wow6432\\B", "M\\Wow6432Node2"}, {}, {},
       {{"Wow6432Nodes", "A", ""}, {"Wow6432", "B", ""}, {"M", "Wow6432Node2", ""}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScanRig rig;
    rig.ComputerName("PC1");
    for (const auto& key : c.keys64) rig.Registry.Key("Software\\" + key);
    for (const auto& key : c.keys32) rig.Registry.Key32("Software\\" + key);
    for (const auto& key : c.shared) rig.Registry.SharedKey("Software\\" + key);
    rig.Form.ScanSoftware();
    EXPECT_EQ(Triples(rig.Results("S:\\share\\PC1.zvd")), c.findings);
    EXPECT_EQ(rig.Registry.OpenKeysLeft, 0);
    // UpperCase makes this catch Wow6432Node in any spelling.
    for (const auto& status : rig.Statuses()) EXPECT_NE(UpperCase(status), "SCANNING WOW6432NODE");
  }
}

// Each view's walk is the whole walk: its status texts, its Ignore List tests and its denied
// keys, in its own order. Wow6432Node gets no status text, whatever the Ignore List says.
TEST(RegistryWalk, StatusTextsAndIgnoreListInEachView) {
  ScanRig rig;
  rig.Setting("Ignore Apps", "skipped", "");
  // A maker\application entry hides that one application and leaves the maker Open scanned.
  rig.Setting("Ignore Apps", "Open\\Hidden", "");
  rig.Registry.Key("Software\\Open\\A");
  rig.Registry.Key("Software\\Open\\Hidden");
  rig.Registry.Key("Software\\Skipped\\A");
  rig.Registry.Key32("Software\\Narrow\\A");
  rig.Registry.Key32("Software\\Skipped\\B");
  rig.Registry.Key32("Software\\Open\\Hidden");
  // The application and its maker are both denied in the 32-bit view, so Denied is named but
  // yields no finding.
  rig.Registry.Key32("Software\\Denied\\A").AccessDenied = true;
  rig.Registry.Key32("Software\\Denied").AccessDenied = true;
  rig.Registry.SharedKey("Software\\Both\\C");
  rig.Form.ScanSoftware();
  // Each view repeats the texts for its own makers in its own order, so Open and Both appear
  // twice; Skipped never appears, and the Registry, EXE names and Writing Log texts appear once.
  EXPECT_EQ(rig.Statuses(),
            (std::vector<std::string>{"Scanning Registry", "Scanning Open", "Scanning Both",
                                      "Scanning Narrow", "Scanning Open", "Scanning Denied",
                                      "Scanning Both", "Retrieving EXE names", "Writing Log"}));
  // Both\C comes once, from the 64-bit view, and Open\Hidden from neither view.
  EXPECT_EQ(Triples(rig.Results("S:\\share\\Unknown.zvd")),
            (std::vector<Triple>{{"Open", "A", ""}, {"Both", "C", ""}, {"Narrow", "A", ""}}));
}

// Keys are opened by their own names; findings, status texts and the Ignore List take the
// names in the ANSI code page as Windows converts them, where two names may agree: each key
// is still walked once, by its own name.
TEST(RegistryWalk, NamesOutsideTheCodePage) {
  const std::string odon = "AuOd\xc3\xb6n";          // AuOdön
  const std::string odonAccent = "Au\xc5\x90" "d\xc3\xb6n";  // AuŐdön
  const std::string omega = "Au\xce\xa9mega";        // AuΩmega
  struct Case {
    const char* what;
    std::vector<std::string> ignore;
    std::vector<std::string> keys64;
    std::vector<std::string> keys32;
    std::vector<Triple> findings;
    std::vector<std::string> makerStatuses;
  };
  // Two raw names that convert to the same ANSI text stay two keys: each is opened by its own name
  // and gives its own finding and status text within a view. Across views the converted triples
  // are compared, so a differently spelled 32-bit key that converts alike is dropped. The Ignore
  // List matches converted names.
  const Case cases[] = {
      {"each key by its own name",
       {},
       {odon + "\\App\\1.0", odonAccent + "\\Tool", omega + "\\Omega\\2.0"},
       {},
       {{"AuOd\xf6n", "App", "1.0"}, {"AuOd\xf6n", "Tool", ""}, {"AuOmega", "Omega", "2.0"}},
       {"Scanning AuOd\xf6n", "Scanning AuOd\xf6n", "Scanning AuOmega"}},
      {"two keys of one ANSI name give a finding each",
       {},
       {odon + "\\App", odonAccent + "\\App"},
       {},
       {{"AuOd\xf6n", "App", ""}, {"AuOd\xf6n", "App", ""}},
       {"Scanning AuOd\xf6n", "Scanning AuOd\xf6n"}},
      {"applications and versions of one ANSI name",
       {},
       {"M\\Caf\xc3\xa9\\1.0", "M\\Caf\xc3\xa9\\\xce\xa9.1", "M\\Caf\xc3\xa9\\O.1"},
       {},
       {{"M", "Caf\xe9", "1.0"}, {"M", "Caf\xe9", "O.1"}, {"M", "Caf\xe9", "O.1"}},
       {"Scanning M"}},
      {"the Ignore List tests the ANSI name",
       {"auomega", "AuOd\xf6n\\Tool"},
       {odonAccent + "\\Tool", odon + "\\App", omega + "\\Omega"},
       {},
       {{"AuOd\xf6n", "App", ""}},
       {"Scanning AuOd\xf6n", "Scanning AuOd\xf6n"}},
      {"across the views the ANSI finding counts",
       {},
       {odonAccent + "\\App"},
       {odon + "\\App", "N\\\xce\xa9"},
       {{"AuOd\xf6n", "App", ""}, {"N", "O", ""}},
       {"Scanning AuOd\xf6n", "Scanning AuOd\xf6n", "Scanning N"}},
      {"a character without a look-alike", {}, {"\xe4\xb8\xad\\App"}, {}, {{"?", "App", ""}},
       {"Scanning ?"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScanRig rig;
    rig.ComputerName("PC1");
    for (const auto& entry : c.ignore) rig.Setting("Ignore Apps", entry, "");
    for (const auto& key : c.keys64) rig.Registry.Key("Software\\" + key);
    for (const auto& key : c.keys32) rig.Registry.Key32("Software\\" + key);
    rig.Form.ScanSoftware();
    EXPECT_EQ(Triples(rig.Results("S:\\share\\PC1.zvd")), c.findings);
    auto statuses = rig.Statuses();
    // Keeps only maker texts: anything not starting "Scanning " goes, and so does "Scanning
    // Registry", which would also hide a maker named Registry.
    std::erase_if(statuses, [](const std::string& s) { return s.rfind("Scanning ", 0) != 0 ||
                                                                  s == "Scanning Registry"; });
    EXPECT_EQ(statuses, c.makerStatuses);
  }
}

// The name is upper-cased and must equal a whole entry, so prefixes either way, a leading
// backslash, or Microsoft\Office against a plain MICROSOFT entry do not match. Only a to z are
// upper-cased, so bytes above 127 must already match. With UseIgnoreList off, every name is
// scanned.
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
    // Set directly, with no settings file loaded, so the entries must already be upper-case.
    rig.Form.IgnoreList = std::make_unique<TStringList>();
    for (const auto& entry : c.entries) rig.Form.IgnoreList->Add(entry);
    rig.Form.ScanSwitches.UseIgnoreList = c.useIgnoreList;
    EXPECT_EQ(rig.Form.NotIgnored(c.name), c.scanned);
  }
}

// Entries from the file are upper-cased on load, so "microsoft" hides the maker.
// "Microsoft\Office\s" hides product S at both 9.0 and 10.0, so the tested name has no version;
// "Microsoft\Office\9.0" therefore hides nothing, nor does a bare "Office". A UseIgnoreList of "0"
// turns every entry off.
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
