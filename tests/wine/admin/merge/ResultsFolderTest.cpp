// Which folder the merge takes its files from: the subfolder zvd when a search for "zvd.*"
// with the directory attribute finds an entry in the base folder, else the base folder itself.
// Each case puts a waiting file A.zvd in zvd and B.zvd in the base folder and looks which of
// them one start merges.
#include "tests/wine/admin/merge/MergeFixture.h"

namespace admin_test {
namespace {

struct FolderCase {
  const char* Name;
  void (*Arrange)(const std::string& base);  // what the base folder holds besides B.zvd
  bool MergesZvdFolder;
  bool MergesBaseFolder;
};

void ZvdFolder(const std::string& base) { ASSERT_TRUE(wt::MakeFolders(base + "\\zvd")); }

void HiddenZvdFolder(const std::string& base) {
  ZvdFolder(base);
  ASSERT_TRUE(wt::SetAttributes(base + "\\zvd", FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN));
}

void NoZvdFolder(const std::string&) {}

void PlainFileZvdTxt(const std::string& base) {
  ASSERT_TRUE(wt::WriteFile(base + "\\zvd.txt", "not a folder"));
}

void FolderZvdOld(const std::string& base) { ASSERT_TRUE(wt::MakeFolders(base + "\\zvd.old")); }

// The probe finds an entry, so the results folder is base\zvd; where that is no folder,
// the listing finds nothing and nothing is merged (no error either).
const FolderCase kCases[] = {
    {"ZvdFolderIsTheResultsFolder", ZvdFolder, true, false},
    {"WithoutZvdTheBaseFolderIsTheResultsFolder", NoZvdFolder, false, true},
    {"HiddenZvdFolderIsPassedOver", HiddenZvdFolder, false, true},
    {"PlainFileZvdTxtPointsToAFolderThatIsNotThere", PlainFileZvdTxt, false, false},
    {"FolderZvdOldPointsToAFolderThatIsNotThere", FolderZvdOld, false, false},
};

void PrintTo(const FolderCase& c, std::ostream* out) { *out << c.Name; }

class ResultsFolder : public MergeAtStart, public ::testing::WithParamInterface<FolderCase> {};

TEST_P(ResultsFolder, MergesTheFilesOfTheFolderTheRuleChooses) {
  const FolderCase& c = GetParam();
  MakeResultsTable(folder_, {{"A", "Old", "InZvd", "1", "", 0},
                             {"B", "Old", "InBase", "1", "", 0}});
  c.Arrange(folder_);
  const std::string inZvd = folder_ + "\\zvd\\A.zvd";
  const std::string inBase = folder_ + "\\B.zvd";
  if (wt::FolderExists(folder_ + "\\zvd")) WriteResultsFile(inZvd, {{"New", "InZvd", "2", 1, ""}});
  WriteResultsFile(inBase, {{"New", "InBase", "2", 1, ""}});

  RunOneStart();
  const std::vector<Row> rows = ReadResultsTable(folder_);
  EXPECT_EQ(RowsOf(rows, "A"), (std::vector<Row>{{"A", c.MergesZvdFolder ? "New" : "Old",
                                                  "InZvd", c.MergesZvdFolder ? "2" : "1", "",
                                                  c.MergesZvdFolder ? 1 : 0}}));
  EXPECT_EQ(RowsOf(rows, "B"), (std::vector<Row>{{"B", c.MergesBaseFolder ? "New" : "Old",
                                                  "InBase", c.MergesBaseFolder ? "2" : "1", "",
                                                  c.MergesBaseFolder ? 1 : 0}}));
  if (wt::FolderExists(folder_ + "\\zvd")) {
    EXPECT_NE(wt::FileExists(inZvd), c.MergesZvdFolder);
  }
  EXPECT_NE(wt::FileExists(inBase), c.MergesBaseFolder);
}

INSTANTIATE_TEST_SUITE_P(Layouts, ResultsFolder, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace admin_test
