// Whole scans with the drive search: the test drives D: and E: hold fixture trees (hidden and
// system folders and files, a nested tree, a folder named like an executable, links to
// folders, folders named in other scripts, a tree deeper than 300 characters), and the results
// file must hold the registry findings followed by one finding per executable, in the order of
// a depth-first walk of the drives as the file system lists them.
#include <algorithm>

#include "tests/wine/scanner/ScanRun.h"
#include "winlayer/system/WideText.h"

namespace {

bool EndsInExe(const std::string& name) {
  if (name.size() < 3) return false;
  std::string tail = name.substr(name.size() - 3);
  for (char& c : tail) c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
  return tail == "EXE";
}

// The executables of a folder as a plain depth-first walk of the wide listing meets them, by
// their ANSI paths: the order the drive search must follow.
void WalkExecutables(const std::wstring& path, const std::string& ansiPath,
                     std::vector<std::string>& found) {
  WIN32_FIND_DATAW data;
  FindHandle find(FindFirstFileW((L"\\\\?\\" + path + L"*.*").c_str(), &data));
  if (!find) return;
  do {
    const std::wstring name = data.cFileName;
    const std::string ansiName = FromWide(CP_ACP, name);
    if (EndsInExe(ansiName))
      found.push_back(ansiPath + ansiName);
    else if ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && name != L"." && name != L"..")
      WalkExecutables(path + name + L"\\", ansiPath + ansiName + "\\", found);
  } while (FindNextFileW(find.Get(), &data));
}

void WalkExecutables(const std::string& root, std::vector<std::string>& found) {
  WalkExecutables(ToWide(CP_ACP, root), root, found);
}

std::string NameOf(const std::string& path) { return path.substr(path.find_last_of('\\') + 1); }

using DriveSearch = ScanRun;

TEST_F(DriveSearch, EveryExecutableOfTheFixedDrivesInWalkOrder) {
  wt::TestDrives drives;
  const std::vector<std::string> files = {
      "D:\\setup.Exe",         "D:\\readme.exe.txt",     "D:\\exe",
      "D:\\ab",                "D:\\nest\\a\\b\\deep.exe", "D:\\nest\\a\\notes.txt",
      "D:\\nest\\tool.exe",    "D:\\nest\\tooLexe",      "D:\\Hidden\\inner.exe",
      "D:\\System\\sys.exe",   "D:\\pack.exe\\inside.exe", "E:\\tool.exe",
      "E:\\other\\TOOL.EXE",   "E:\\app.exe"};
  for (const auto& file : files) ASSERT_TRUE(wt::WriteFile(file, "MZ")) << file;
  wt::SetAttributes("D:\\Hidden", FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_DIRECTORY);
  wt::SetAttributes("D:\\Hidden\\inner.exe", FILE_ATTRIBUTE_HIDDEN);
  wt::SetAttributes("D:\\System", FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_DIRECTORY);
  wt::SetAttributes("D:\\System\\sys.exe", FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_HIDDEN);

  Registry.SetComputerName("PC-DRIVES");
  Registry.AddKey("Software\\Acme\\Tool\\1.0");
  Registry.AddKey("Software\\Acme\\app.exe");  // an application named like a file
  WriteSettings("[EXE names]\r\nTool=tool.exe\r\nDeep=deep.exe\r\nSame=deep.exe\r\n");

  ASSERT_EQ(Run(), 0);

  std::vector<std::string> onDisk;
  WalkExecutables("D:\\", onDisk);
  WalkExecutables("E:\\", onDisk);
  // Key names enumerate in the registry's order (Wine: sorted without regard to case); Tool
  // has an EXE names line but no App Paths entry.
  std::vector<TResultsRec> expected = {{"Acme", "app.exe", "", 0, ""},
                                       {"Acme", "Tool", "1.0", -1, ""}};
  for (const auto& path : onDisk) {
    const std::string name = NameOf(path);
    if (name == "app.exe") continue;  // a finding of that name exists: passed over
    const std::string appName = name == "tool.exe" ? "Tool" : name == "deep.exe" ? "Deep" : "";
    expected.push_back({"", appName, "", 2, path});
  }
  const auto records = Records(Base + "\\PC-DRIVES.zvd");
  EXPECT_EQ(records, expected);

  // What the walk must have met, whatever the listing order.
  const std::vector<std::string> mustFind = {
      "D:\\setup.Exe", "D:\\exe", "D:\\nest\\a\\b\\deep.exe", "D:\\nest\\tool.exe",
      "D:\\nest\\tooLexe", "D:\\Hidden\\inner.exe", "D:\\System\\sys.exe", "D:\\pack.exe",
      "E:\\tool.exe", "E:\\other\\TOOL.EXE"};
  for (const auto& path : mustFind)
    EXPECT_NE(std::find(onDisk.begin(), onDisk.end(), path), onDisk.end()) << path;
  for (const auto& rec : records) {
    EXPECT_NE(rec.AppPath, "D:\\pack.exe\\inside.exe") << "searched into an executable";
    EXPECT_NE(rec.AppPath.rfind("B:", 0), 0u) << "searched drive B: " << rec.AppPath;
    EXPECT_NE(rec.AppPath.rfind("C:", 0), 0u) << "searched the network drive C: " << rec.AppPath;
  }
}

TEST_F(DriveSearch, FolderLinksBackToAParentEndTheScan) {
  wt::TestDrives drives;
  ASSERT_TRUE(wt::WriteFile("D:\\tree\\tool.exe", "MZ"));
  ASSERT_TRUE(wt::WriteFile("D:\\tree\\sub\\inner.exe", "MZ"));
  // Followed, two links back to a parent double the listings with every level, up to the
  // path limit: a scan that never ends.
  wt::FolderLink first("D:\\tree\\sub\\one", "D:\\tree");
  wt::FolderLink second("D:\\tree\\sub\\two", "D:\\tree");
  wt::FolderLink pack("D:\\tree\\pack.exe", "D:\\tree\\sub");
  ASSERT_TRUE(first.Made() && second.Made() && pack.Made());
  const DWORD linkKind = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT;
  ASSERT_EQ(GetFileAttributesA("D:\\tree\\sub\\one") & linkKind, linkKind)
      << "the prefix lists a folder link as Windows lists a junction";
  Registry.SetComputerName("PC-LINKS");

  ASSERT_EQ(Run(), 0);

  auto records = Records(Base + "\\PC-LINKS.zvd");
  std::sort(records.begin(), records.end(),
            [](const TResultsRec& a, const TResultsRec& b) { return a.AppPath < b.AppPath; });
  // A folder link named like an executable is recorded by its name.
  EXPECT_EQ(records, (std::vector<TResultsRec>{{"", "", "", 2, "D:\\tree\\pack.exe"},
                                               {"", "", "", 2, "D:\\tree\\sub\\inner.exe"},
                                               {"", "", "", 2, "D:\\tree\\tool.exe"}}));
}

TEST_F(DriveSearch, FoldersNamedInAnotherScriptAndExecutablesDeepDown) {
  ASSERT_EQ(GetACP(), 1252u) << "the names below are chosen for code page 1252";
  wt::TestDrives drives;
  // "\u03a9dir" has the ANSI form "Odir", the name of another folder; "\u65e5\u672c" is "??".
  ASSERT_TRUE(wt::WriteFileUtf8("D:\\\u03a9dir\\omega.exe", "MZ"));
  ASSERT_TRUE(wt::WriteFileUtf8("D:\\\u03a9dir\\inner\\deeper.exe", "MZ"));
  ASSERT_TRUE(wt::WriteFile("D:\\Odir\\plain.exe", "MZ"));
  ASSERT_TRUE(wt::WriteFileUtf8("D:\\\u65e5\u672c\\jp.exe", "MZ"));
  std::string deep = "E:\\deep";
  while (deep.size() < 320) deep += "\\level-of-a-package-cache";
  const std::string farExe = deep + "\\far.exe";
  ASSERT_TRUE(wt::WriteFileUtf8(farExe, "MZ"));
  ASSERT_TRUE(wt::WriteFileUtf8(deep + "\\further\\farther.exe", "MZ"));
  Registry.SetComputerName("PC-WIDE");

  ASSERT_EQ(Run(), 0);

  std::vector<std::string> onDisk;
  WalkExecutables("D:\\", onDisk);
  WalkExecutables("E:\\", onDisk);
  std::vector<std::string> paths;
  for (const auto& rec : Records(Base + "\\PC-WIDE.zvd")) {
    EXPECT_EQ(rec.Verification, 2) << rec.AppPath;
    paths.push_back(rec.AppPath);
  }
  EXPECT_EQ(paths, onDisk);
  // Whatever the listing order: each folder searched once, by its own name; the deep paths
  // whole, as ordinary paths.
  const std::vector<std::string> mustFind = {
      "D:\\Odir\\omega.exe", "D:\\Odir\\inner\\deeper.exe", "D:\\Odir\\plain.exe",
      "D:\\??\\jp.exe", farExe, deep + "\\further\\farther.exe"};
  std::vector<std::string> sorted = paths, expected = mustFind;
  std::sort(sorted.begin(), sorted.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(sorted, expected);
}

TEST_F(DriveSearch, OffReadsNoDisk) {
  wt::TestDrives drives;
  ASSERT_TRUE(wt::WriteFile("D:\\setup.exe", "MZ"));
  Registry.SetComputerName("PC-NODISK");
  Registry.AddKey("Software\\Acme\\Tool");
  WriteSettings("[Switches]\r\nSearchForExe=0\r\n");
  ASSERT_EQ(Run(), 0);
  EXPECT_EQ(Records(Base + "\\PC-NODISK.zvd"),
            (std::vector<TResultsRec>{{"Acme", "Tool", "", 0, ""}}));
}

}  // namespace
