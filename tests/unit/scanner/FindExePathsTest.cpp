// The executable look-up through the App Paths entries of both registry views: which entry
// wins, quotation marks, environment references and names outside the code page.
#include <gtest/gtest.h>

#include "tests/unit/scanner/ScanRig.h"

namespace {

// Ends in a backslash so that an executable's name can be appended to it to form an entry's key.
const std::string kAppPaths = "Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\";
constexpr auto k64 = RegistryView::Bits64;
constexpr auto k32 = RegistryView::Bits32;

// An App Paths entry: the key of an executable's name in a view, and its default value ("-":
// the key has none).
struct AppPathEntry {
  RegistryView View;
  std::string Exe;
  // "-" is never stored as text: Entry takes it to mean a key with no default value, so no case
  // can give a literal "-" path.
  std::string Value;
  // Defaults to REG_SZ, which keeps %...% references unexpanded; cases that expect expansion pass
  // RegType::ExpandSz.
  RegType Type = RegType::Sz;
};

// A scan with the drive search off, the files that the cases name, and the folders that a
// program of each view finds in its environment.
struct LookUpRig : ScanRig {
  LookUpRig() {
    // The results file takes this name, which is why Findings reads S:\share\PC.zvd.
    ComputerName("PC");
    // With the drive search off, a finding's path can come only from App Paths, so each
    // expectation follows from the entries alone.
    Setting("Switches", "SearchForExe", "0");
    // Only these files exist in the fake. Any other path a case names, such as C:\Gone\tool.exe or
    // the folder C:\Office, names no existing file, and that leads to the -1 expectations.
    for (const char* file :
         {"C:\\Office\\WINWORD.EXE", "C:\\Program Files\\Tool\\tool.exe",
          "C:\\Program Files (x86)\\Tool\\tool.exe", "C:\\Program Files\\Common Files\\c.exe",
          "C:\\Program Files (x86)\\Common Files\\c.exe",
          "C:\\Program Files\\Windows NT\\Accessories\\WORDPAD.EXE"})
      Files.File(file);
    // ProgramFiles and ProgramW6432 both give the 64-bit folder here. The cases still expect a
    // 32-bit view's %ProgramFiles% to expand to the (x86) folder, so expansion follows the view
    // the entry came from.
    Environment.Set("ProgramFiles", "C:\\Program Files");
    Environment.Set("ProgramW6432", "C:\\Program Files");
    Environment.Set("ProgramFiles(x86)", "C:\\Program Files (x86)");
    Environment.Set("CommonProgramFiles", "C:\\Program Files\\Common Files");
    Environment.Set("CommonProgramW6432", "C:\\Program Files\\Common Files");
    Environment.Set("CommonProgramFiles(x86)", "C:\\Program Files (x86)\\Common Files");
    Environment.Set("SystemDrive", "C:");
  }
  void Entry(const AppPathEntry& entry) {
    // A key with no value differs from no key at all; the cases expect both to end in -1 with an
    // empty path.
    if (entry.Value == "-")
      Registry.Key(kAppPaths + entry.Exe, entry.View);
    else
      Registry.Value(kAppPaths + entry.Exe, "", entry.Type, entry.Value, entry.View);
  }
  // The findings less the application Microsoft\Windows that the App Paths keys make.
  std::vector<TResultsRec> Findings() {
    auto findings = Results("S:\\share\\PC.zvd");
    // std::erase drops every record equal to this one, using the same TResultsRec equality that
    // EXPECT_EQ uses.
    std::erase(findings, TResultsRec{"Microsoft", "Windows", "", 0, ""});
    return findings;
  }
};

struct LookUpCase {
  const char* what;
  // The key is the application's path below the maker as the findings report it, such as "Word" or
  // "Office\\Word", and it is matched with its letter case. The value is the App Paths subkey
  // name, which is matched without letter case.
  std::vector<std::pair<std::string, std::string>> exeNames;  // settings lines key=value
  std::vector<std::string> apps;                              // registry keys below Software
  std::vector<AppPathEntry> appPaths;
  // In these cases the fourth field is 1 when the kept path names an existing file, and -1 when it
  // names none or there is no path. It is 0 when no settings line covers the application.
  std::vector<TResultsRec> findings;
};

TEST(FindExePaths, LookUpCases) {
  // Read together, the cases give the choice. A 64-bit path naming an existing file wins, then a
  // 32-bit one. Failing both, the 64-bit path is kept, or the 32-bit one when the 64-bit view has
  // none. Quotation marks come off only in pairs around at least one character, and empty quotes
  // count as no value. Only REG_EXPAND_SZ values are expanded, variable names match without letter
  // case, and unknown variables stay as written.
  const LookUpCase cases[] = {
      {"a single line", {{"Word", "winword.exe"}}, {"MS\\Word"},
       {{k64, "winword.exe", "C:\\Office\\WINWORD.EXE"}},
       {{"MS", "Word", "", 1, "C:\\Office\\WINWORD.EXE"}}},
      {"the last of several lines", {{"A", "a.exe"}, {"B", "b.exe"}, {"Word", "winword.exe"}},
       {"MS\\Word"}, {{k64, "winword.exe", "C:\\Office\\WINWORD.EXE"}},
       {{"MS", "Word", "", 1, "C:\\Office\\WINWORD.EXE"}}},
      {"letter case of the name differs: not looked up", {{"word", "winword.exe"}}, {"MS\\Word"},
       {{k64, "winword.exe", "C:\\Office\\WINWORD.EXE"}}, {{"MS", "Word", "", 0, ""}}},
      {"every version gets the same answer", {{"Word", "winword.exe"}},
       {"MS\\Word\\8.0", "MS\\Word\\9.0"}, {{k64, "winword.exe", "C:\\Office\\WINWORD.EXE"}},
       {{"MS", "Word", "8.0", 1, "C:\\Office\\WINWORD.EXE"},
        {"MS", "Word", "9.0", 1, "C:\\Office\\WINWORD.EXE"}}},
      {"no App Paths key in either view", {{"Word", "winword.exe"}}, {"MS\\Word"}, {},
       {{"MS", "Word", "", -1, ""}}},
      {"no default value in either view", {{"Word", "winword.exe"}}, {"MS\\Word"},
       {{k64, "winword.exe", "-"}, {k32, "winword.exe", "-"}}, {{"MS", "Word", "", -1, ""}}},
      {"a path that names a folder", {{"Word", "winword.exe"}}, {"MS\\Word"},
       {{k64, "winword.exe", "C:\\Office"}}, {{"MS", "Word", "", -1, "C:\\Office"}}},
      {"registry key names ignore case", {{"Word", "WinWord.Exe"}}, {"MS\\Word"},
       {{k64, "winword.exe", "C:\\Office\\WINWORD.EXE"}},
       {{"MS", "Word", "", 1, "C:\\Office\\WINWORD.EXE"}}},
      {"a value holding an equals sign goes into the key path whole", {{"Odd", "o=d.exe"}},
       {"MS\\Odd"}, {{k64, "o=d.exe", "C:\\Office\\WINWORD.EXE"}},
       {{"MS", "Odd", "", 1, "C:\\Office\\WINWORD.EXE"}}},
      {"Office products need the Office\\ form",
       {{"Office\\Word", "winword.exe"}, {"Word", "x.exe"}},
       {"Microsoft\\Office\\9.0\\Word"}, {{k64, "winword.exe", "C:\\Office\\WINWORD.EXE"}},
       {{"Microsoft", "Office\\Word", "9.0", 1, "C:\\Office\\WINWORD.EXE"}}},

      // Which view's entry counts.
      {"the 32-bit view's entry alone", {{"Word", "winword.exe"}}, {"MS\\Word"},
       {{k32, "winword.exe", "C:\\Office\\WINWORD.EXE"}},
       {{"MS", "Word", "", 1, "C:\\Office\\WINWORD.EXE"}}},
      {"both name existing files: the 64-bit view's wins", {{"Tool", "tool.exe"}}, {"MS\\Tool"},
       {{k64, "tool.exe", "C:\\Program Files\\Tool\\tool.exe"},
        {k32, "tool.exe", "C:\\Program Files (x86)\\Tool\\tool.exe"}},
       {{"MS", "Tool", "", 1, "C:\\Program Files\\Tool\\tool.exe"}}},
      {"the 64-bit view's file is missing: the 32-bit view's exists", {{"Tool", "tool.exe"}},
       {"MS\\Tool"},
       {{k64, "tool.exe", "C:\\Gone\\tool.exe"},
        {k32, "tool.exe", "C:\\Program Files (x86)\\Tool\\tool.exe"}},
       {{"MS", "Tool", "", 1, "C:\\Program Files (x86)\\Tool\\tool.exe"}}},
      {"neither file exists: the 64-bit view's path", {{"Tool", "tool.exe"}}, {"MS\\Tool"},
       {{k64, "tool.exe", "C:\\Gone\\tool.exe"}, {k32, "tool.exe", "C:\\Gone32\\tool.exe"}},
       {{"MS", "Tool", "", -1, "C:\\Gone\\tool.exe"}}},
      {"neither file exists, the 64-bit view has no value: the 32-bit view's path",
       {{"Tool", "tool.exe"}}, {"MS\\Tool"},
       {{k64, "tool.exe", "-"}, {k32, "tool.exe", "C:\\Gone32\\tool.exe"}},
       {{"MS", "Tool", "", -1, "C:\\Gone32\\tool.exe"}}},
      {"neither file exists, only the 32-bit view has a key", {{"Tool", "tool.exe"}}, {"MS\\Tool"},
       {{k32, "tool.exe", "C:\\Gone32\\tool.exe"}},
       {{"MS", "Tool", "", -1, "C:\\Gone32\\tool.exe"}}},
      {"the 64-bit view names a folder, the 32-bit view nothing", {{"Word", "winword.exe"}},
       {"MS\\Word"}, {{k64, "winword.exe", "C:\\Office"}, {k32, "winword.exe", "-"}},
       {{"MS", "Word", "", -1, "C:\\Office"}}},

      // Quotation marks.
      {"a quoted path in the 64-bit view", {{"Word", "winword.exe"}}, {"MS\\Word"},
       {{k64, "winword.exe", "\"C:\\Office\\WINWORD.EXE\""}},
       {{"MS", "Word", "", 1, "C:\\Office\\WINWORD.EXE"}}},
      {"a quoted path in the 32-bit view", {{"Word", "winword.exe"}}, {"MS\\Word"},
       {{k32, "winword.exe", "\"C:\\Office\\WINWORD.EXE\""}},
       {{"MS", "Word", "", 1, "C:\\Office\\WINWORD.EXE"}}},
      {"a quotation mark at one end only is part of the path", {{"Word", "winword.exe"}},
       {"MS\\Word"}, {{k64, "winword.exe", "\"C:\\Office\\WINWORD.EXE"}},
       {{"MS", "Word", "", -1, "\"C:\\Office\\WINWORD.EXE"}}},
      {"a lone quotation mark", {{"Word", "winword.exe"}}, {"MS\\Word"},
       {{k64, "winword.exe", "\""}}, {{"MS", "Word", "", -1, "\""}}},
      {"empty quotes name nothing", {{"Word", "winword.exe"}}, {"MS\\Word"},
       {{k64, "winword.exe", "\"\""}, {k32, "winword.exe", "C:\\Gone32\\w.exe"}},
       {{"MS", "Word", "", -1, "C:\\Gone32\\w.exe"}}},

      // Environment references.
      {"REG_EXPAND_SZ in the 64-bit view", {{"Tool", "tool.exe"}}, {"MS\\Tool"},
       {{k64, "tool.exe", "%ProgramFiles%\\Tool\\tool.exe", RegType::ExpandSz}},
       {{"MS", "Tool", "", 1, "C:\\Program Files\\Tool\\tool.exe"}}},
      {"REG_EXPAND_SZ in the 32-bit view: the (x86) folder", {{"Tool", "tool.exe"}}, {"MS\\Tool"},
       {{k32, "tool.exe", "%ProgramFiles%\\Tool\\tool.exe", RegType::ExpandSz}},
       {{"MS", "Tool", "", 1, "C:\\Program Files (x86)\\Tool\\tool.exe"}}},
      {"CommonProgramFiles in each view", {{"A", "c.exe"}, {"B", "c32.exe"}}, {"MS\\A", "MS\\B"},
       {{k64, "c.exe", "%CommonProgramFiles%\\c.exe", RegType::ExpandSz},
        {k32, "c32.exe", "%commonprogramfiles%\\c.exe", RegType::ExpandSz}},
       {{"MS", "A", "", 1, "C:\\Program Files\\Common Files\\c.exe"},
        {"MS", "B", "", 1, "C:\\Program Files (x86)\\Common Files\\c.exe"}}},
      {"quoted and expanded, as Windows' own entries are", {{"WordPad", "wordpad.exe"}},
       {"MS\\WordPad"},
       {{k64, "wordpad.exe", "\"%ProgramFiles%\\Windows NT\\Accessories\\WORDPAD.EXE\"",
         RegType::ExpandSz}},
       {{"MS", "WordPad", "", 1, "C:\\Program Files\\Windows NT\\Accessories\\WORDPAD.EXE"}}},
      {"REG_SZ keeps its references", {{"Tool", "tool.exe"}}, {"MS\\Tool"},
       {{k64, "tool.exe", "%ProgramFiles%\\Tool\\tool.exe"}},
       {{"MS", "Tool", "", -1, "%ProgramFiles%\\Tool\\tool.exe"}}},
      {"an unknown variable stays as written", {{"Tool", "tool.exe"}}, {"MS\\Tool"},
       {{k64, "tool.exe", "%NoSuchFolder%\\Tool\\tool.exe", RegType::ExpandSz}},
       {{"MS", "Tool", "", -1, "%NoSuchFolder%\\Tool\\tool.exe"}}},
      {"the 64-bit view expanded to a missing file, the 32-bit view's exists",
       {{"Tool", "tool.exe"}}, {"MS\\Tool"},
       {{k64, "tool.exe", "%SystemDrive%\\Gone\\tool.exe", RegType::ExpandSz},
        {k32, "tool.exe", "%ProgramFiles%\\Tool\\tool.exe", RegType::ExpandSz}},
       {{"MS", "Tool", "", 1, "C:\\Program Files (x86)\\Tool\\tool.exe"}}},
      {"the 64-bit view's expanded path is the one kept", {{"Tool", "tool.exe"}}, {"MS\\Tool"},
       {{k64, "tool.exe", "%SystemDrive%\\Gone\\tool.exe", RegType::ExpandSz},
        {k32, "tool.exe", "%SystemDrive%\\Gone32\\tool.exe", RegType::ExpandSz}},
       {{"MS", "Tool", "", -1, "C:\\Gone\\tool.exe"}}},
  };
  // Each case builds a fresh rig, so no entry, setting or open key carries over into the next.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    LookUpRig rig;
    // Lines are added in table order; "the last of several lines" shows that earlier lines for
    // other applications do not block a later match.
    for (const auto& [key, value] : c.exeNames) rig.Setting("EXE names", key, value);
    for (const auto& app : c.apps) rig.Registry.Key("Software\\" + app);
    for (const auto& entry : c.appPaths) rig.Entry(entry);
    rig.Form.ScanSoftware();
    EXPECT_EQ(rig.Findings(), c.findings);
    // Every App Paths key the look-up opened, in either view, must be closed again, whether a file
    // was found or not.
    EXPECT_EQ(rig.Registry.OpenKeysLeft, 0);
  }
}

// The 32-bit view's entry is read only when the 64-bit view's names no existing file; an entry
// that Windows shares between the views is read once.
TEST(FindExePaths, The32BitViewIsAskedOnlyWhenNeeded) {
  struct Case {
    const char* what;
    std::vector<AppPathEntry> appPaths;
    bool shared;
    // These are the log lines expected to mention App Paths, in order. "fail" records a 64-bit
    // open that found no key, and "open32" an open in the 32-bit view.
    std::vector<std::string> appPathsOpens;
  };
  // The leading backslash matches how the registry fake writes key paths into its log.
  const std::string key = "\\" + kAppPaths + "tool.exe";
  const Case cases[] = {
      {"found in the 64-bit view", {{k64, "tool.exe", "C:\\Program Files\\Tool\\tool.exe"}}, false,
       {"open " + key}},
      {"a shared entry", {}, true, {"open " + key}},
      {"missing in the 64-bit view",
       {{k32, "tool.exe", "C:\\Program Files (x86)\\Tool\\tool.exe"}}, false,
       {"fail " + key, "open32 " + key}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    LookUpRig rig;
    rig.Setting("EXE names", "Tool", "tool.exe");
    rig.Registry.Key("Software\\MS\\Tool");
    for (const auto& entry : c.appPaths) rig.Entry(entry);
    // A shared key is seen from both views. The case expects a single open, because the 64-bit
    // view's value already names an existing file.
    if (c.shared)
      rig.Registry.SharedKey(kAppPaths + "tool.exe")
          .Values.push_back({"", RegType::Sz, "C:\\Program Files\\Tool\\tool.exe"});
    rig.Form.ScanSoftware();
    std::vector<std::string> opens;
    for (const auto& entry : rig.Registry.Log)
      if (entry.find("App Paths") != std::string::npos) opens.push_back(entry);
    EXPECT_EQ(opens, c.appPathsOpens);
    ASSERT_EQ(rig.Findings().size(), 1u);
    // Every case ends with the file found, so the differing logs come from the order of the views
    // alone.
    EXPECT_EQ(rig.Findings()[0].Verification, 1);
  }
}

// The settings name the executable in ANSI; its key is opened by its own name, and the path is
// tested by its own name too. AppPath holds the path's ANSI form, as Windows converts it.
TEST(FindExePaths, NamesOutsideTheCodePage) {
  LookUpRig rig;
  // The settings spell the application and executable in ANSI bytes, while the registry key and
  // the file are stored in another byte form. The look-up has to reach both by their own names.
  rig.Setting("EXE names", "Caf\xe9", "caf\xe9.exe");
  rig.Registry.Key("Software\\MS\\Caf\xc3\xa9");
  rig.Files.File("C:\\\xce\xa9" "dir\\caf\xc3\xa9.exe");
  rig.Registry.Value(kAppPaths + "caf\xc3\xa9.exe", "", RegType::Sz,
                     "C:\\\xce\xa9" "dir\\caf\xc3\xa9.exe");
  rig.Form.ScanSoftware();
  // The expected path's bytes differ from the stored file's, yet Verification is 1. So the
  // existence test used the path as the registry gave it, and only AppPath holds the converted
  // form. The application keeps the settings' spelling.
  EXPECT_EQ(rig.Findings(),
            (std::vector<TResultsRec>{{"MS", "Caf\xe9", "", 1, "C:\\Odir\\caf\xe9.exe"}}));
}

TEST(FindExePaths, DeniedAppPathsKeyCountsAsMissing) {
  // The denial is placed on the same view that holds the entry, so the other view has no key at
  // all.
  for (const RegistryView view : {k64, k32}) {
    LookUpRig rig;
    rig.Setting("EXE names", "Word", "winword.exe");
    rig.Registry.Key("Software\\MS\\Word");
    rig.Entry({view, "winword.exe", "C:\\Office\\WINWORD.EXE"});
    rig.Registry.Key(kAppPaths + "winword.exe", view).AccessDenied = true;
    rig.Form.ScanSoftware();
    // A denied key gives the same record as a missing one: -1 and an empty path, with no
    // exception.
    EXPECT_EQ(rig.Findings(), (std::vector<TResultsRec>{{"MS", "Word", "", -1, ""}}));
  }
}

// A default value that is no text ends the scan, in either view.
TEST(FindExePaths, AValueOfAnotherKindFails) {
  for (const RegistryView view : {k64, k32}) {
    LookUpRig rig;
    rig.Setting("EXE names", "Word", "winword.exe");
    rig.Registry.Key("Software\\MS\\Word");
    // The explicit length keeps the embedded zero bytes; a string built from the literal alone
    // would stop at the first of them.
    rig.Entry({view, "winword.exe", std::string("\x05\0\0\0", 4), RegType::Dword});
    // Unlike a denied key, a value of the wrong kind is not treated as missing: the
    // ERegistryException passes out of ScanSoftware.
    EXPECT_THROW(rig.Form.ScanSoftware(), ERegistryException);
    // The scan state must be released even though the scan ended by exception.
    EXPECT_TRUE(rig.ScanStateFreed());
  }
}

}  // namespace
