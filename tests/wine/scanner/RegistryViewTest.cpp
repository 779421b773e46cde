// veltrask.exe against the prefix's own HKEY_LOCAL_MACHINE, the way it reads a computer's
// registry: keys imported into the 32-bit view (the view 32-bit programs see on 64-bit
// Windows) are found whole, with their App Paths entries; keys written only into the 64-bit
// view are not; Wow6432Node never shows up as a maker. Keys whose paths run past 260
// characters are found like any other. The test adds keys of its own to the machine's
// registry and removes them again (before and after), under the CTest lock
// wine_machine_registry.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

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

// Every key the test adds, in both views.
const std::string kOwnKeys[] = {"Software\\VtViewMaker", "Software\\VtWideMaker",
                                "Software\\" + kLongMaker, kAppPaths + "vtviewer.exe",
                                kAppPaths + kLongExe};

// The wide functions, which take paths of any length.
HKEY OpenMachineKey(const std::string& path, REGSAM access) {
  HKEY key = nullptr;
  return RegOpenKeyExW(HKEY_LOCAL_MACHINE, ToWide(CP_ACP, path).c_str(), 0, access, &key) ==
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
  RegDeleteTreeW(parent, ToWide(CP_ACP, path.substr(slash + 1)).c_str());
  RegCloseKey(parent);
  EXPECT_FALSE(KeyExists(path, view)) << "left behind: HKLM\\" << path;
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

class MachineRegistry : public ::testing::Test {
protected:
  MachineRegistry() : base_(wt::FreshWorkFolder(wt::CurrentTestName())) { RemoveOwnKeys(); }
  ~MachineRegistry() override { RemoveOwnKeys(); }

  static void RemoveOwnKeys() {
    for (const auto& key : kOwnKeys) {
      RemoveKey(key, KEY_WOW64_32KEY);
      RemoveKey(key, KEY_WOW64_64KEY);
    }
  }

  // Imports keys below HKEY_LOCAL_MACHINE into one view with the prefix's reg.exe.
  void Import(const std::string& name, const std::string& keys, const std::string& view) {
    const std::string file = base_ + "\\" + name + ".reg";
    ASSERT_TRUE(wt::WriteFile(file, "Windows Registry Editor Version 5.00\r\n\r\n" + keys));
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

  static std::vector<TResultsRec> OfMaker(const std::vector<TResultsRec>& records,
                                          const std::string& maker) {
    std::vector<TResultsRec> found;
    std::copy_if(records.begin(), records.end(), std::back_inserter(found),
                 [&](const TResultsRec& rec) { return rec.AppMaker == maker; });
    return found;
  }

  std::string base_;
};

TEST_F(MachineRegistry, TheScannerReadsThe32BitView) {
  const std::string viewer = base_ + "\\viewer\\vtviewer.exe";
  ASSERT_TRUE(wt::WriteFile(viewer, "MZ"));
  Import("view32",
         "[HKEY_LOCAL_MACHINE\\Software\\VtViewMaker\\Viewer\\2.5]\r\n\r\n"
         "[HKEY_LOCAL_MACHINE\\Software\\VtViewMaker\\Viewer\\Settings]\r\n\r\n"
         "[HKEY_LOCAL_MACHINE\\Software\\VtViewMaker\\Helper]\r\n\r\n"
         "[HKEY_LOCAL_MACHINE\\" + kAppPaths + "vtviewer.exe]\r\n@=\"" + RegText(viewer) +
             "\"\r\n\r\n",
         "32");
  // The 64-bit view alone: a maker of its own, and a later version of the same application.
  // (Wine shares App Paths between the views, so no App Paths entry is written here.)
  Import("view64",
         "[HKEY_LOCAL_MACHINE\\Software\\VtWideMaker\\Wide\\1.0]\r\n\r\n"
         "[HKEY_LOCAL_MACHINE\\Software\\VtViewMaker\\Viewer\\9.0]\r\n\r\n",
         "64");
  // The prefix has both views, as 64-bit Windows has, and the keys landed where intended.
  ASSERT_TRUE(KeyExists("Software\\Wow6432Node", KEY_WOW64_64KEY));
  ASSERT_TRUE(KeyExists("Software\\VtViewMaker\\Viewer\\2.5", KEY_WOW64_32KEY));
  ASSERT_FALSE(KeyExists("Software\\VtViewMaker\\Viewer\\2.5", KEY_WOW64_64KEY));
  ASSERT_TRUE(KeyExists("Software\\VtWideMaker", KEY_WOW64_64KEY));
  ASSERT_FALSE(KeyExists("Software\\VtWideMaker", KEY_WOW64_32KEY));

  const auto records = Scan("[Switches]\r\nStealthMode=1\r\nSearchForExe=0\r\n"
                            "[EXE names]\r\nViewer=vtviewer.exe\r\n");
  for (const auto& rec : records) {
    EXPECT_NE(rec.AppMaker, "Wow6432Node") << ::testing::PrintToString(rec);
    EXPECT_NE(rec.AppMaker, "VtWideMaker") << ::testing::PrintToString(rec);
    EXPECT_NE(rec.AppName, "VtViewMaker") << ::testing::PrintToString(rec);
  }
  // Wine enumerates sub-keys sorted without regard to case.
  EXPECT_EQ(OfMaker(records, "VtViewMaker"),
            (std::vector<TResultsRec>{{"VtViewMaker", "Helper", "", 0, ""},
                                      {"VtViewMaker", "Viewer", "2.5", 1, viewer}}));
  // The prefix's own 32-bit registrations are there too: the walk went beyond the fixture.
  EXPECT_TRUE(std::any_of(records.begin(), records.end(),
                          [](const TResultsRec& rec) { return rec.AppMaker == "Microsoft"; }));
}

// A maker and an application of 250 characters each, and an App Paths entry whose path is 266
// characters long: found, and looked up, like any other key, in the 32-bit view alone. An App
// Paths entry just as long that does not exist is still missing.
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
  ASSERT_TRUE(KeyExists(kAppPaths + kLongExe, KEY_WOW64_32KEY));

  const auto records = Scan("[Switches]\r\nStealthMode=1\r\nSearchForExe=0\r\n[EXE names]\r\n" +
                            kLongApp + "=" + kLongExe + "\r\nShort=" + kMissingLongExe + "\r\n");
  EXPECT_EQ(OfMaker(records, kLongMaker),
            (std::vector<TResultsRec>{{kLongMaker, "Short", "", -1, ""},
                                      {kLongMaker, kLongApp, "3.1", 1, exe}}));
}

}  // namespace
