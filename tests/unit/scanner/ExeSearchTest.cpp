// The search of the fixed drives, and the rules it shares with the executable look-up.
#include <gtest/gtest.h>

#include <random>

#include "scanner/logic/ExeNameIndex.h"
#include "scanner/logic/ExecutableName.h"
#include "tests/unit/scanner/ScanRig.h"

namespace {

TEST(ExecutableName, Rule) {
  const std::pair<const char*, bool> cases[] = {
      {"setup.Exe", true}, {"exe", true},     {"EXE", true},   {"fooexe", true},
      {"a.eXE", true},     {"readme.exe.txt", false},         {"setup.ex", false},
      {"xe", false},       {"e", false},      {"", false},     {"exe.", false},
      {"exe ", false},     {"\xc9XE", false}, {"notepad.exe", true},
  };
  for (const auto& [name, isExe] : cases) EXPECT_EQ(IsExecutableName(name), isExe) << name;
}

TEST(ExeNameIndex, SameAnswersAsScanningTheLines) {
  std::mt19937 random(7);
  const char* names[] = {"a.exe", "A.EXE", "b.exe", "Word", "word", "x=y.exe", "", "c"};
  for (int round = 0; round < 200; ++round) {
    TStringList lines;
    const int count = static_cast<int>(random() % 6);
    for (int i = 0; i < count; ++i)
      lines.Add(std::string(names[random() % 8]) + "=" + names[random() % 8]);
    const ExeNameIndex index(lines);
    for (const char* probe : names) {
      int firstKey = -1;
      std::string keyOfValue;
      bool valueFound = false;
      for (int i = 0; i < lines.Count(); ++i) {
        const auto equals = lines[i].find('=');
        const std::string key = lines[i].substr(0, equals), value = lines[i].substr(equals + 1);
        if (firstKey < 0 && key == probe) firstKey = i;
        if (!valueFound && value == probe) {
          valueFound = true;
          keyOfValue = key;
        }
      }
      EXPECT_EQ(index.LineWithKey(probe), firstKey);
      EXPECT_EQ(index.KeyForValue(probe), keyOfValue);
    }
  }
}

// A scan whose registry holds one application, with the drive search on.
struct DiskRig : ScanRig {
  DiskRig() {
    ComputerName("PC");
    Files.DriveTypes['C'] = DRIVE_KIND_FIXED;
  }
  std::vector<TResultsRec> DiskFindings() {
    std::vector<TResultsRec> disk;
    for (const auto& rec : Results("S:\\share\\PC.zvd"))
      if (rec.Verification == 2) disk.push_back(rec);
    return disk;
  }
};

TEST(SearchFixedDrives, OrderOfDiskFindings) {
  DiskRig rig;
  rig.Registry.Key("Software\\M\\A");
  for (char letter : std::string("ABDEFZ")) rig.Files.DriveTypes[letter] = DRIVE_KIND_FIXED;
  rig.Files.DriveTypes['D'] = 2;  // removable
  rig.Files.DriveTypes['F'] = 4;  // network
  rig.Files.File("A:\\floppy.exe");
  rig.Files.File("B:\\floppy2.exe");
  rig.Files.File("D:\\stick.exe");
  rig.Files.File("F:\\net.exe");
  rig.Files.File("C:\\first.exe");
  rig.Files.File("C:\\sub\\deep\\deeper.exe");
  rig.Files.File("C:\\sub\\mid.exe");
  rig.Files.File("C:\\last.exe");
  rig.Files.File("Z:\\zed.exe");
  rig.Files.File("E:\\e.exe");
  rig.Form.ScanSoftware();
  const auto results = rig.Results("S:\\share\\PC.zvd");
  ASSERT_FALSE(results.empty());
  EXPECT_EQ(results[0].AppName, "A");  // registry findings come first
  std::vector<std::string> paths;
  for (const auto& rec : rig.DiskFindings()) paths.push_back(rec.AppPath);
  EXPECT_EQ(paths, (std::vector<std::string>{"C:\\first.exe", "C:\\sub\\deep\\deeper.exe",
                                             "C:\\sub\\mid.exe", "C:\\last.exe", "E:\\e.exe",
                                             "Z:\\zed.exe"}));
  std::vector<std::string> asked;
  for (char letter = 'C'; letter <= 'Z'; ++letter) asked.push_back(std::string(1, letter) + ":/");
  EXPECT_EQ(rig.Files.DriveTypeQueries, asked);
  // One listing per folder level: C:\, sub, deep.
  EXPECT_EQ(rig.Files.MaxOpenListings, 3);
  EXPECT_EQ(rig.Files.OpenListings, 0);
}

TEST(SearchFixedDrives, EntriesOfOneFolder) {
  DiskRig rig;
  rig.Setting("EXE names", "Editor", "edit.exe");
  rig.Setting("EXE names", "Other", "edit.exe");
  rig.Files.File("C:\\tools\\plain.exe");
  rig.Files.File("C:\\tools\\edit.exe", "", faHidden | faSysFile);
  rig.Files.File("C:\\tools\\readme.exe.txt");
  rig.Files.File("C:\\tools\\runexe");
  rig.Files.File("C:\\tools\\ex");
  rig.Files.File("C:\\tools\\app.exe\\inner.exe");
  rig.Files.Folder("C:\\tools\\app.exe", faDirectory);
  rig.Files.File("C:\\tools\\hidden\\h.EXE");
  rig.Files.Find("C:\\tools\\hidden")->Attr = faDirectory | faHidden | faSysFile;
  rig.Form.ScanSoftware();
  EXPECT_EQ(rig.DiskFindings(),
            (std::vector<TResultsRec>{{"", "", "", 2, "C:\\tools\\plain.exe"},
                                      {"", "Editor", "", 2, "C:\\tools\\edit.exe"},
                                      {"", "", "", 2, "C:\\tools\\runexe"},
                                      {"", "", "", 2, "C:\\tools\\app.exe"},
                                      {"", "", "", 2, "C:\\tools\\hidden\\h.EXE"}}));
}

TEST(SearchFixedDrives, FirstLineAndPassOverRules) {
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, std::string>> exeNames;
    std::vector<std::string> apps;  // registry keys below Software
    std::vector<std::string> files;
    std::vector<TResultsRec> disk;
  };
  const Case cases[] = {
      {"named first, unnamed second", {{"Editor", "edit.exe"}}, {},
       {"C:\\edit.exe", "C:\\other.exe"},
       {{"", "Editor", "", 2, "C:\\edit.exe"}, {"", "", "", 2, "C:\\other.exe"}}},
      {"unnamed first, named second", {{"Editor", "edit.exe"}}, {},
       {"C:\\other.exe", "C:\\edit.exe"},
       {{"", "", "", 2, "C:\\other.exe"}, {"", "Editor", "", 2, "C:\\edit.exe"}}},
      {"copies of an unnamed executable are all recorded", {}, {},
       {"C:\\a\\x.exe", "C:\\b\\x.exe"},
       {{"", "", "", 2, "C:\\a\\x.exe"}, {"", "", "", 2, "C:\\b\\x.exe"}}},
      {"a key equal to the file name: only the first copy", {{"x.exe", "x.exe"}}, {},
       {"C:\\a\\x.exe", "C:\\b\\x.exe", "C:\\c\\X.EXE"},
       {{"", "x.exe", "", 2, "C:\\a\\x.exe"}, {"", "", "", 2, "C:\\c\\X.EXE"}}},
      {"the first line decides, not a later one", {{"Tool", "x.exe"}, {"x.exe", "x.exe"}}, {},
       {"C:\\a\\x.exe", "C:\\b\\x.exe"},
       {{"", "Tool", "", 2, "C:\\a\\x.exe"}, {"", "Tool", "", 2, "C:\\b\\x.exe"}}},
      {"a registry application named like the file", {}, {"M\\setup.exe"},
       {"C:\\setup.exe", "C:\\a\\setup.exe", "C:\\SETUP.EXE2\\Setup.exe"},
       {{"", "", "", 2, "C:\\SETUP.EXE2\\Setup.exe"}}},
      {"values match with case", {{"Editor", "Edit.exe"}}, {}, {"C:\\edit.exe"},
       {{"", "", "", 2, "C:\\edit.exe"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    DiskRig rig;
    for (const auto& [key, value] : c.exeNames) rig.Setting("EXE names", key, value);
    for (const auto& app : c.apps) rig.Registry.Key("Software\\" + app);
    for (const auto& file : c.files) rig.Files.File(file);
    rig.Form.ScanSoftware();
    EXPECT_EQ(rig.DiskFindings(), c.disk);
  }
}

TEST(SearchFixedDrives, ListingsThatCannotStartAddNothing) {
  DiskRig rig;
  rig.Files.DriveTypes['D'] = DRIVE_KIND_FIXED;  // fixed, but there is no D:\ to list
  rig.Files.File("C:\\locked\\secret.exe");
  rig.Files.Find("C:\\locked")->Unreadable = true;
  rig.Files.Folder("C:\\empty");
  rig.Files.File("C:\\after.exe");
  rig.Form.ScanSoftware();
  std::vector<std::string> paths;
  for (const auto& rec : rig.DiskFindings()) paths.push_back(rec.AppPath);
  EXPECT_EQ(paths, (std::vector<std::string>{"C:\\after.exe"}));
  EXPECT_EQ(rig.Files.OpenListings, 0);
}

TEST(SearchFixedDrives, FoldersAtAnyDepthAreSearched) {
  // The fake's ANSI listing stops at 259 characters, as the ANSI functions do.
  DiskRig rig;
  std::string folder = "C:\\deep";
  while (folder.size() < 262) folder += "\\level";
  const std::string past260 = folder + "\\tool.exe";
  while (folder.size() < 330) folder += "\\level";
  const std::string past300 = folder + "\\deeper.exe";
  rig.Files.File(past260);
  rig.Files.File(past300);
  rig.Form.ScanSoftware();
  // The results file holds the whole paths, without any prefix.
  EXPECT_EQ(rig.DiskFindings(), (std::vector<TResultsRec>{{"", "", "", 2, past260},
                                                          {"", "", "", 2, past300}}));
  EXPECT_EQ(rig.Files.OpenListings, 0);
}

TEST(SearchFixedDrives, EveryFolderIsListedByItsOwnName) {
  // Names that the ANSI code page can't hold: listed by their ANSI forms, one folder would be
  // searched twice and another not at all, a "?" would make a wildcard, and a dot leader a
  // dot entry. Findings hold the ANSI forms.
  DiskRig rig;
  rig.Files.AnsiForms = {{"\u03a9", "O"}, {"\u0150", "O"}, {"\u00f6", "\xf6"}, {"\u2024", "."}};
  rig.Setting("EXE names", "Omega", "O.exe");
  rig.Files.File("C:\\AuOd\u00f6n\\first.exe");
  rig.Files.File("C:\\Au\u0150d\u00f6n\\second.exe");
  rig.Files.File("C:\\\u65e5\u672c\\third.exe");
  rig.Files.File("C:\\ab\\not-here.exe");
  rig.Files.File("C:\\\u03a9dir\\\u03a9.exe");
  rig.Files.File("C:\\\u2024\\dotted.exe");
  rig.Form.ScanSoftware();
  EXPECT_EQ(rig.DiskFindings(),
            (std::vector<TResultsRec>{{"", "", "", 2, "C:\\AuOd\xf6n\\first.exe"},
                                      {"", "", "", 2, "C:\\AuOd\xf6n\\second.exe"},
                                      {"", "", "", 2, "C:\\??\\third.exe"},
                                      {"", "", "", 2, "C:\\ab\\not-here.exe"},
                                      {"", "Omega", "", 2, "C:\\Odir\\O.exe"},
                                      {"", "", "", 2, "C:\\.\\dotted.exe"}}));
  EXPECT_EQ(rig.Files.OpenListings, 0);
}

TEST(SearchFixedDrives, DotEntriesAreTestedButNotSearched) {
  // "." and ".." pass the executable test like any entry (they never end in exe) and are not
  // searched into, so the walk ends.
  DiskRig rig;
  rig.Files.File("C:\\a\\b\\c.exe");
  rig.Form.ScanSoftware();
  EXPECT_EQ(rig.DiskFindings(), (std::vector<TResultsRec>{{"", "", "", 2, "C:\\a\\b\\c.exe"}}));
  EXPECT_EQ(rig.Files.Listings, 1 + 3);  // the results folder probe and C:\, a, b
}

TEST(SearchFixedDrives, FolderLinksAreNotFollowed) {
  // Two links back to a parent: followed, the listings would double with every level (the
  // long names let the path limit end such a walk after a few levels, so a fault shows
  // quickly). A link to a folder elsewhere leads to what the search meets where it lies.
  DiskRig rig;
  rig.Setting("EXE names", "Linked", "linked.exe");
  rig.Files.File("C:\\tree\\tool.exe");
  rig.Files.File("C:\\tree\\sub\\inner.exe");
  rig.Files.Link("C:\\tree\\sub\\first-link-back-to-the-tree", "C:\\tree");
  rig.Files.Link("C:\\tree\\sub\\second-link-back-to-the-tree", "C:\\tree");
  rig.Files.Link("C:\\tree\\linked.exe", "C:\\tree\\tool.exe");
  rig.Files.Link("C:\\tree\\pack.exe", "C:\\tree\\sub");
  rig.Files.File("C:\\Users\\me\\app.exe");
  rig.Files.Link("C:\\Documents and Settings", "C:\\Users", faHidden | faSysFile);
  rig.Form.ScanSoftware();
  // Executables that are links are recorded like any other entry, a folder link by its name.
  EXPECT_EQ(rig.DiskFindings(),
            (std::vector<TResultsRec>{{"", "", "", 2, "C:\\tree\\tool.exe"},
                                      {"", "", "", 2, "C:\\tree\\sub\\inner.exe"},
                                      {"", "Linked", "", 2, "C:\\tree\\linked.exe"},
                                      {"", "", "", 2, "C:\\tree\\pack.exe"},
                                      {"", "", "", 2, "C:\\Users\\me\\app.exe"}}));
  // The results folder probe, then C:\, tree, sub, Users and me: plain folders only.
  EXPECT_EQ(rig.Files.Listings, 1 + 5);
  EXPECT_EQ(rig.Files.OpenListings, 0);
}

TEST(SearchFixedDrives, ReparsePointsAreLinksByTheirNameSurrogateBit) {
  // A reparse-point folder, as its listing shows it: with the name-surrogate bit (0x20000000) it
  // stands for a folder elsewhere and is not searched; without it, it is a folder of its own
  // that a file system filter keeps, and its sub-folders are of the same kind. A listing that
  // gives no tag leaves the kind unknown: a link.
  struct Case {
    const char* what;
    unsigned tag;
    bool searched;
  };
  const Case cases[] = {
      {"cloud files, no provider number", 0x9000001A, true},
      {"cloud files, provider 7", 0x9000701A, true},
      {"cloud files, provider F", 0x9000F01A, true},
      {"projected file system", 0x9000001C, true},
      {"container isolation", 0x80000018, true},
      {"container isolation, second form", 0x90001018, true},
      {"a sync service's folder", 0x8000001E, true},
      {"a tag of no known kind", 0x00000002, true},
      {"junction or mount point", kReparseTagMountPoint, false},
      {"symbolic link", kReparseTagSymlink, false},
      {"a container's link", 0xA0000027, false},
      {"a Linux subsystem's symbolic link", 0xA000001D, false},
      {"the name-surrogate bit alone", 0x20000000, false},
      {"no tag, as Wine's listings", 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    DiskRig rig;
    rig.Setting("EXE names", "Tool", "tool.exe");
    const std::string folder = "C:\\Users\\me\\Documents";
    for (const std::string& path : {folder, folder + "\\Apps"})
      rig.Files.Folder(path, faDirectory | faReparsePoint).ReparseTag = c.tag;
    rig.Files.File(folder + "\\tool.exe", "MZ");
    rig.Files.File(folder + "\\Apps\\deep.exe", "MZ");
    rig.Files.File("C:\\Users\\me\\plain.exe", "MZ");
    rig.Form.ScanSoftware();
    std::vector<TResultsRec> expected;
    if (c.searched)
      expected = {{"", "", "", 2, folder + "\\Apps\\deep.exe"}, {"", "Tool", "", 2, folder + "\\tool.exe"}};
    expected.push_back({"", "", "", 2, "C:\\Users\\me\\plain.exe"});
    EXPECT_EQ(rig.DiskFindings(), expected);
    // Only listings: no file is opened, so a provider would download nothing.
    EXPECT_EQ(rig.Files.FilesOpened, (std::vector<std::string>{}));
  }
}

TEST(SearchFixedDrives, SwitchedOffReadsNoDisk) {
  DiskRig rig;
  rig.Setting("Switches", "SearchForExe", "0");
  rig.Files.File("C:\\first.exe");
  rig.Registry.Key("Software\\M\\A");
  rig.Form.ScanSoftware();
  EXPECT_TRUE(rig.DiskFindings().empty());
  EXPECT_TRUE(rig.Files.DriveTypeQueries.empty());
  EXPECT_EQ(rig.Files.Listings, 1);  // the results folder probe only
}

TEST(SearchFixedDrives, IgnoreListPlaysNoPart) {
  DiskRig rig;
  rig.Setting("Ignore Apps", "editor", "");
  rig.Setting("Ignore Apps", "edit.exe", "");
  rig.Setting("EXE names", "Editor", "edit.exe");
  rig.Files.File("C:\\edit.exe");
  rig.Form.ScanSoftware();
  EXPECT_EQ(rig.DiskFindings(), (std::vector<TResultsRec>{{"", "Editor", "", 2, "C:\\edit.exe"}}));
}

}  // namespace
