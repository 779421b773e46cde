// veltrask.exe against the prefix's own HKEY_LOCAL_MACHINE, the way it reads a computer's
// registry: the walk in the 64-bit view, then in the 32-bit view, a key in both views found
// once; Wow6432Node never a maker or an application; App Paths entries of each view, quoted and
// with environment references; keys named in scripts that the ANSI code page cannot hold; keys
// whose paths run past 260 characters. The test adds keys of its own to the machine's registry
// and removes them again (before and after), under the CTest lock wine_machine_registry.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <iterator>
#include <set>

#include "common/AnsiText.h"
#include "tests/wine/harness/Driver.h"
#include "tests/wine/scanner/ScanRun.h"
#include "winlayer/system/WideText.h"

namespace {

const std::string kAppPaths = "Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\";

// Names of the longest kind a key holds (255 characters at most): "Software\" and a 250-character
// maker make a path of 259 characters, and every level below it runs past 260.
const std::string kLongMaker = "VtLongMaker" + std::string(239, 'm');
const std::string kLongApp = "VtLongApp" + std::string(241, 'a');
// App Paths + this name is 266 characters.
const std::string kLongExe = "vtlong" + std::string(204, 'x') + ".exe";
const std::string kMissingLongExe = "vtgone" + std::string(204, 'x') + ".exe";

// Makers named in other scripts (UTF-8): Windows-1252 holds none of Ω and Ő, and gives them as
// O, so two of them agree in ANSI with a third.
const std::string kOdon = "VtAuOd\xc3\xb6n";
const std::string kOdonAccent = "VtAu\xc5\x90" "d\xc3\xb6n";
const std::string kOmega = "VtAu\xce\xa9mega";
const std::string kOmegaFolder = "\xce\xa9" "dir";

const std::string kAppPathExes[] = {"vtviewer.exe",   "vtquoted64.exe", "vtquoted32.exe",
                                    "vtexpand64.exe", "vtexpand32.exe", "vtgone.exe",
                                    "vtomega.exe",    kLongExe};

// Every maker the test adds, in both views; their App Paths entries too.
std::vector<std::string> OwnKeys() {
  std::vector<std::string> keys;
  for (const std::string& maker : {std::string("VtViewMaker"), std::string("VtWideMaker"),
                                   std::string("VtNarrowMaker"), std::string("VtBothMaker"),
                                   kLongMaker, kOdon, kOdonAccent, kOmega})
    keys.push_back("Software\\" + maker);
  for (const auto& exe : kAppPathExes) keys.push_back(kAppPaths + exe);
  return keys;
}

// Paths in UTF-8, through the wide functions, which take paths of any length.
HKEY OpenMachineKey(const std::string& path, REGSAM access) {
  HKEY key = nullptr;
  return RegOpenKeyExW(HKEY_LOCAL_MACHINE, ToWide(CP_UTF8, path).c_str(), 0, access, &key) ==
                 ERROR_SUCCESS
             ? key
             : nullptr;
}

bool KeyExists(const std::string& path, REGSAM view) {
  const HKEY key = OpenMachineKey(path, KEY_READ | view);
  if (!key) return false;
  RegCloseKey(key);
  return true;
}

void RemoveKey(const std::string& path, REGSAM view) {
  const auto slash = path.find_last_of('\\');
  const HKEY parent = OpenMachineKey(path.substr(0, slash), KEY_ALL_ACCESS | view);
  if (!parent) return;
  RegDeleteTreeW(parent, ToWide(CP_UTF8, path.substr(slash + 1)).c_str());
  RegCloseKey(parent);
  EXPECT_FALSE(KeyExists(path, view)) << "left behind: HKLM\\" << path;
}

// A key made in one view, with its default value when one is given (wide text).
void CreateMachineKey(const std::string& path, REGSAM view, const std::string& defaultValue = "") {
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, ToWide(CP_UTF8, path).c_str(), 0, nullptr, 0,
                            KEY_ALL_ACCESS | view, nullptr, &key, nullptr),
            ERROR_SUCCESS)
      << path;
  if (!defaultValue.empty()) {
    const std::wstring data = ToWide(CP_UTF8, defaultValue);
    EXPECT_EQ(RegSetValueExW(key, L"", 0, REG_SZ, reinterpret_cast<const BYTE*>(data.c_str()),
                             static_cast<DWORD>((data.size() + 1) * sizeof(wchar_t))),
              ERROR_SUCCESS);
  }
  RegCloseKey(key);
}

std::string Variable(const char* name) {
  char value[MAX_PATH] = {};
  const DWORD length = GetEnvironmentVariableA(name, value, sizeof value);
  EXPECT_TRUE(length > 0 && length < sizeof value) << name;
  return value;
}

// A string for a .reg file: backslashes and quotation marks escaped.
std::string RegText(const std::string& text) {
  std::string escaped;
  for (char c : text) {
    if (c == '\\' || c == '"') escaped += '\\';
    escaped += c;
  }
  return escaped;
}

// A key's section of a .reg file, with its default value when one is given.
std::string RegKeyText(const std::string& path, const std::string& defaultValue = "") {
  std::string text = "[HKEY_LOCAL_MACHINE\\" + path + "]\r\n";
  if (!defaultValue.empty()) text += "@=\"" + RegText(defaultValue) + "\"\r\n";
  return text + "\r\n";
}

// A key whose default value is REG_EXPAND_SZ: hex(2), the text in UTF-16 with its zero.
std::string RegExpandKeyText(const std::string& path, const std::string& defaultValue) {
  std::string data;
  char byte[4];
  for (wchar_t c : ToWide(CP_ACP, defaultValue) + L'\0')
    for (int shift : {0, 8}) {
      snprintf(byte, sizeof byte, "%02x", (c >> shift) & 0xFF);
      data += (data.empty() ? "" : ",") + std::string(byte);
    }
  return "[HKEY_LOCAL_MACHINE\\" + path + "]\r\n@=hex(2):" + data + "\r\n\r\n";
}

class MachineRegistry : public ::testing::Test {
protected:
  MachineRegistry() : base_(wt::FreshWorkFolder(wt::CurrentTestName())) { RemoveOwnKeys(); }
  ~MachineRegistry() override {
    RemoveOwnKeys();
    for (const auto& folder : foldersToRemove_) wt::RemoveTree(folder);
  }

  static void RemoveOwnKeys() {
    for (const auto& key : OwnKeys()) {
      RemoveKey(key, KEY_WOW64_32KEY);
      RemoveKey(key, KEY_WOW64_64KEY);
    }
  }

  // Imports keys below HKEY_LOCAL_MACHINE into one view ("32", "64") with the prefix's reg.exe,
  // from a .reg file in UTF-16 as regedit writes it (hex(2) data is UTF-16 only in such a file).
  void Import(const std::string& name, const std::string& keys, const std::string& view) {
    const std::string file = base_ + "\\" + name + ".reg";
    const std::wstring text =
        L"\xfeff" + ToWide(CP_ACP, "Windows Registry Editor Version 5.00\r\n\r\n" + keys);
    const auto* bytes = reinterpret_cast<const char*>(text.data());
    ASSERT_TRUE(wt::WriteFile(file, std::string(bytes, text.size() * sizeof(wchar_t))));
    ASSERT_EQ(wt::RunToExit("reg.exe import " + wt::Quoted(file) + " /reg:" + view, base_), 0)
        << file;
  }

  // Runs veltrask.exe in the base folder with these settings; the records of its results file.
  std::vector<TResultsRec> Scan(const std::string& settings) {
    EXPECT_TRUE(wt::WriteFile(base_ + "\\VELTRASK.INI", settings));
    EXPECT_EQ(wt::RunToExit(wt::Quoted(wt::ProgramPath("veltrask")), base_, 120000), 0);
    char computer[MAX_COMPUTERNAME_LENGTH + 1] = {};
    DWORD length = sizeof computer;
    EXPECT_TRUE(GetComputerNameA(computer, &length));
    return ScanRun::Records(base_ + "\\" + computer + ".zvd");
  }

  // The records of these makers, in results file order.
  static std::vector<TResultsRec> OfMakers(const std::vector<TResultsRec>& records,
                                           const std::set<std::string>& makers) {
    std::vector<TResultsRec> found;
    std::copy_if(records.begin(), records.end(), std::back_inserter(found),
                 [&](const TResultsRec& rec) { return makers.count(rec.AppMaker) != 0; });
    return found;
  }

  // A file for an App Paths entry, in a folder that the test removes again.
  std::string ExeIn(const std::string& folder, const std::string& name) {
    foldersToRemove_.push_back(folder);
    EXPECT_TRUE(wt::WriteFile(folder + "\\" + name, "MZ"));
    return folder + "\\" + name;
  }

  std::string base_;
  std::vector<std::string> foldersToRemove_;
};

TEST_F(MachineRegistry, BothViewsThe64BitViewFirst) {
  Import("view64",
         RegKeyText("Software\\VtViewMaker\\Viewer\\9.0") +
             RegKeyText("Software\\VtWideMaker\\Wide\\1.0"),
         "64");
  Import("view32",
         RegKeyText("Software\\VtViewMaker\\Viewer\\2.5") +
             RegKeyText("Software\\VtViewMaker\\Viewer\\Settings") +
             RegKeyText("Software\\VtViewMaker\\Helper") +
             RegKeyText("Software\\VtNarrowMaker\\Narrow\\1.0"),
         "32");
  // An application installed in both forms: the same keys in each view.
  const std::string both = RegKeyText("Software\\VtBothMaker\\Both\\3.0");
  Import("both64", both, "64");
  Import("both32", both, "32");
  // The prefix has both views, as 64-bit Windows has, and the keys landed where intended.
  ASSERT_TRUE(KeyExists("Software\\Wow6432Node", KEY_WOW64_64KEY));
  ASSERT_TRUE(KeyExists("Software\\Classes\\Wow6432Node", KEY_WOW64_64KEY));
  ASSERT_TRUE(KeyExists("Software\\VtViewMaker\\Viewer\\2.5", KEY_WOW64_32KEY));
  ASSERT_FALSE(KeyExists("Software\\VtViewMaker\\Viewer\\2.5", KEY_WOW64_64KEY));
  ASSERT_TRUE(KeyExists("Software\\VtWideMaker", KEY_WOW64_64KEY));
  ASSERT_FALSE(KeyExists("Software\\VtWideMaker", KEY_WOW64_32KEY));
  ASSERT_TRUE(KeyExists("Software\\VtBothMaker\\Both\\3.0", KEY_WOW64_64KEY));
  ASSERT_TRUE(KeyExists("Software\\VtBothMaker\\Both\\3.0", KEY_WOW64_32KEY));

  const auto records = Scan("[Switches]\r\nStealthMode=1\r\nSearchForExe=0\r\n");
  for (const auto& rec : records) {
    EXPECT_NE(UpperCase(rec.AppMaker), "WOW6432NODE") << ::testing::PrintToString(rec);
    EXPECT_NE(UpperCase(rec.AppName), "WOW6432NODE") << ::testing::PrintToString(rec);
  }
  // Wine enumerates sub-keys sorted without regard to case. The 64-bit view's findings, then
  // the 32-bit view's, less VtBothMaker's, which the 64-bit view found already.
  EXPECT_EQ(OfMakers(records, {"VtViewMaker", "VtWideMaker", "VtNarrowMaker", "VtBothMaker"}),
            (std::vector<TResultsRec>{{"VtBothMaker", "Both", "3.0", 0, ""},
                                      {"VtViewMaker", "Viewer", "9.0", 0, ""},
                                      {"VtWideMaker", "Wide", "1.0", 0, ""},
                                      {"VtNarrowMaker", "Narrow", "1.0", 0, ""},
                                      {"VtViewMaker", "Helper", "", 0, ""},
                                      {"VtViewMaker", "Viewer", "2.5", 0, ""}}));
  // The prefix's own registrations are there too: the walk went beyond the fixture.
  EXPECT_TRUE(std::any_of(records.begin(), records.end(),
                          [](const TResultsRec& rec) { return rec.AppMaker == "Microsoft"; }));
}

// App Paths entries of each view: quoted, and REG_EXPAND_SZ, whose %ProgramFiles% is the
// "(x86)" folder for the 32-bit view. Wine shares App Paths between the views (the prefix's
// Wow6432Node holds a link to the 64-bit key); the expected results hold whether or not it
// does, and the test says which it found.
TEST_F(MachineRegistry, AppPathsOfEachView) {
  const std::string programs = Variable("ProgramW6432");
  const std::string programs32 = Variable("ProgramFiles(x86)");
  ASSERT_NE(programs, programs32);
  const std::string quoted64 = ExeIn(base_ + "\\q64", "vtquoted64.exe");
  const std::string quoted32 = ExeIn(base_ + "\\q32", "vtquoted32.exe");
  const std::string expand64 = ExeIn(programs + "\\VtViewTest", "x64.exe");
  const std::string expand32 = ExeIn(programs32 + "\\VtViewTest", "x32.exe");  // here only
  Import("paths64",
         RegKeyText("Software\\VtWideMaker\\Q64") + RegKeyText("Software\\VtWideMaker\\X64") +
             RegKeyText("Software\\VtWideMaker\\Gone") +
             RegKeyText(kAppPaths + "vtquoted64.exe", "\"" + quoted64 + "\"") +
             RegExpandKeyText(kAppPaths + "vtexpand64.exe", "%ProgramFiles%\\VtViewTest\\x64.exe") +
             RegExpandKeyText(kAppPaths + "vtgone.exe", "%ProgramFiles%\\VtViewTest\\gone.exe"),
         "64");
  Import("paths32",
         RegKeyText("Software\\VtNarrowMaker\\Q32") + RegKeyText("Software\\VtNarrowMaker\\X32") +
             RegKeyText(kAppPaths + "vtquoted32.exe", "\"" + quoted32 + "\"") +
             RegExpandKeyText(kAppPaths + "vtexpand32.exe", "%ProgramFiles%\\VtViewTest\\x32.exe"),
         "32");
  const bool shared = KeyExists(kAppPaths + "vtquoted64.exe", KEY_WOW64_32KEY);
  std::cout << "App Paths shared between the views: " << (shared ? "yes" : "no") << "\n";
  RecordProperty("AppPathsShared", shared ? "yes" : "no");

  const auto records = Scan(
      "[Switches]\r\nStealthMode=1\r\nSearchForExe=0\r\n[EXE names]\r\nQ64=vtquoted64.exe\r\n"
      "X64=vtexpand64.exe\r\nGone=vtgone.exe\r\nQ32=vtquoted32.exe\r\nX32=vtexpand32.exe\r\n");
  EXPECT_EQ(OfMakers(records, {"VtWideMaker", "VtNarrowMaker"}),
            (std::vector<TResultsRec>{
                {"VtWideMaker", "Gone", "", -1, programs + "\\VtViewTest\\gone.exe"},
                {"VtWideMaker", "Q64", "", 1, quoted64},
                {"VtWideMaker", "X64", "", 1, expand64},
                {"VtNarrowMaker", "Q32", "", 1, quoted32},
                {"VtNarrowMaker", "X32", "", 1, expand32}}));
}

// Keys named in another script are reached by their own names: AuΩmega is found (the ANSI
// functions gave AuOmega, which names no key), and AuŐdön gives its own findings beside
// AuOdön's (the ANSI functions gave AuOdön's twice). Findings hold the ANSI forms. An App Paths
// value naming a folder in another script is tested by its own name.
TEST_F(MachineRegistry, KeysNamedInAnotherScript) {
  const std::wstring folder = ToWide(CP_ACP, base_) + L"\\" + ToWide(CP_UTF8, kOmegaFolder);
  ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr));
  const std::wstring exe = folder + L"\\vtomega.exe";
  HANDLE file = CreateFileW(exe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  CloseHandle(file);
  CreateMachineKey("Software\\" + kOdon + "\\App\\1.0", KEY_WOW64_64KEY);
  CreateMachineKey("Software\\" + kOdonAccent + "\\Tool", KEY_WOW64_64KEY);
  CreateMachineKey("Software\\" + kOmega + "\\Omega\\2.0", KEY_WOW64_64KEY);
  CreateMachineKey("Software\\" + kOmega + "\\Omega\\2.0", KEY_WOW64_32KEY);
  CreateMachineKey("Software\\" + kOdonAccent + "\\Narrow", KEY_WOW64_32KEY);
  CreateMachineKey(kAppPaths + "vtomega.exe", KEY_WOW64_64KEY, FromWide(CP_UTF8, exe));

  const auto records =
      Scan("[Switches]\r\nStealthMode=1\r\nSearchForExe=0\r\n[EXE names]\r\nOmega=vtomega.exe\r\n");
  DeleteFileW(exe.c_str());
  RemoveDirectoryW(folder.c_str());
  EXPECT_EQ(OfMakers(records, {"VtAuOd\xf6n", "VtAuOmega"}),
            (std::vector<TResultsRec>{
                {"VtAuOd\xf6n", "App", "1.0", 0, ""},
                {"VtAuOd\xf6n", "Tool", "", 0, ""},
                {"VtAuOmega", "Omega", "2.0", 1, base_ + "\\Odir\\vtomega.exe"},
                {"VtAuOd\xf6n", "Narrow", "", 0, ""}}));
}

// A maker and an application of 250 characters each, and an App Paths entry whose path is 266
// characters long: found, and looked up, like any other key, in each view. An App Paths entry
// just as long that does not exist is still missing.
TEST_F(MachineRegistry, KeysPast260CharactersAreFoundAndLookedUp) {
  const std::string exe = base_ + "\\long\\vtlong.exe";
  ASSERT_TRUE(wt::WriteFile(exe, "MZ"));
  const std::string maker = "Software\\" + kLongMaker;
  const std::string application = maker + "\\" + kLongApp;
  Import("long32",
         RegKeyText(application + "\\3.1") + RegKeyText(application + "\\Settings") +
             RegKeyText(maker + "\\Short") + RegKeyText(kAppPaths + kLongExe, exe),
         "32");
  Import("long64", RegKeyText(application + "\\9.0") + RegKeyText(maker + "\\Wide\\1.0"), "64");
  ASSERT_TRUE(KeyExists(application + "\\3.1", KEY_WOW64_32KEY));
  ASSERT_FALSE(KeyExists(application + "\\9.0", KEY_WOW64_32KEY));
  ASSERT_TRUE(KeyExists(application + "\\9.0", KEY_WOW64_64KEY));
  ASSERT_TRUE(KeyExists(kAppPaths + kLongExe, KEY_WOW64_32KEY));

  const auto records = Scan("[Switches]\r\nStealthMode=1\r\nSearchForExe=0\r\n[EXE names]\r\n" +
                            kLongApp + "=" + kLongExe + "\r\nShort=" + kMissingLongExe + "\r\n");
  EXPECT_EQ(OfMakers(records, {kLongMaker}),
            (std::vector<TResultsRec>{{kLongMaker, kLongApp, "9.0", 1, exe},
                                      {kLongMaker, "Wide", "1.0", 0, ""},
                                      {kLongMaker, "Short", "", -1, ""},
                                      {kLongMaker, kLongApp, "3.1", 1, exe}}));
}

}  // namespace
