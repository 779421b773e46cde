// veltrask.exe against the prefix's own HKEY_LOCAL_MACHINE, the way it reads a computer's
// registry: keys imported into the 32-bit view (the view 32-bit programs see on 64-bit
// Windows) are found whole, with their App Paths entries; keys written only into the 64-bit
// view are not; Wow6432Node never shows up as a maker. The test adds keys of its own to the
// machine's registry and removes them again (before and after), under the CTest lock
// wine_machine_registry.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/wine/harness/Driver.h"
#include "tests/wine/scanner/ScanRun.h"

namespace {

const std::string kAppPaths = "Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\";

// Every key the test adds, in both views.
const char* const kOwnKeys[] = {
    "Software\\VtViewMaker", "Software\\VtWideMaker",
    "Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\vtviewer.exe"};

bool KeyExists(const std::string& path, REGSAM view) {
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, path.c_str(), 0, KEY_READ | view, &key) != ERROR_SUCCESS)
    return false;
  RegCloseKey(key);
  return true;
}

void RemoveKey(const std::string& path, REGSAM view) {
  const auto slash = path.find_last_of('\\');
  HKEY parent = nullptr;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, path.substr(0, slash).c_str(), 0, KEY_ALL_ACCESS | view,
                    &parent) != ERROR_SUCCESS)
    return;
  RegDeleteTreeA(parent, path.substr(slash + 1).c_str());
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

class MachineRegistry : public ::testing::Test {
protected:
  MachineRegistry() : base_(wt::FreshWorkFolder(wt::CurrentTestName())) { RemoveOwnKeys(); }
  ~MachineRegistry() override { RemoveOwnKeys(); }

  static void RemoveOwnKeys() {
    for (const char* key : kOwnKeys) {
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

  ASSERT_TRUE(wt::WriteFile(base_ + "\\VELTRASK.INI",
                            "[Switches]\r\nStealthMode=1\r\nSearchForExe=0\r\n"
                            "[EXE names]\r\nViewer=vtviewer.exe\r\n"));
  ASSERT_EQ(wt::RunToExit(wt::Quoted(wt::ProgramPath("veltrask")), base_, 120000), 0);

  char computer[MAX_COMPUTERNAME_LENGTH + 1] = {};
  DWORD length = sizeof computer;
  ASSERT_TRUE(GetComputerNameA(computer, &length));
  const auto records = ScanRun::Records(base_ + "\\" + computer + ".zvd");
  std::vector<TResultsRec> own;
  for (const auto& rec : records) {
    EXPECT_NE(rec.AppMaker, "Wow6432Node") << ::testing::PrintToString(rec);
    EXPECT_NE(rec.AppMaker, "VtWideMaker") << ::testing::PrintToString(rec);
    EXPECT_NE(rec.AppName, "VtViewMaker") << ::testing::PrintToString(rec);
    if (rec.AppMaker == "VtViewMaker") own.push_back(rec);
  }
  // Wine enumerates sub-keys sorted without regard to case.
  EXPECT_EQ(own, (std::vector<TResultsRec>{{"VtViewMaker", "Helper", "", 0, ""},
                                           {"VtViewMaker", "Viewer", "2.5", 1, viewer}}));
  // The prefix's own 32-bit registrations are there too: the walk went beyond the fixture.
  EXPECT_TRUE(std::any_of(records.begin(), records.end(),
                          [](const TResultsRec& rec) { return rec.AppMaker == "Microsoft"; }));
}

}  // namespace
