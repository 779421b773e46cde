// What one start does with each kind of waiting results file, checked afterwards in the
// table and the folder: hidden, system and read-only files, a file of zero bytes, the signed
// Verification byte, computer names with apostrophes, a name longer than the column, names
// that agree in the column's 16 characters, and files whose extension only begins with "zvd".
#include "tests/wine/admin/merge/MergeFixture.h"

#include <algorithm>

namespace admin_test {
namespace {

using MergedFiles = MergeAtStart;

TEST_F(MergedFiles, HiddenAndSystemFilesAreMergedAndDeletedReadOnlyFileIsMergedAndKept) {
  // The file system refuses to delete a read-only file here as Windows does (even as root);
  // without that refusal the case would show nothing.
  const std::string probe = folder_ + "\\probe.txt";
  ASSERT_TRUE(wt::WriteFile(probe, "x"));
  ASSERT_TRUE(wt::SetAttributes(probe, FILE_ATTRIBUTE_READONLY));
  if (DeleteFileA(probe.c_str())) GTEST_SKIP() << "this file system deletes read-only files";
  ASSERT_TRUE(wt::SetAttributes(probe, FILE_ATTRIBUTE_NORMAL));
  ASSERT_TRUE(DeleteFileA(probe.c_str()));

  MakeResultsTable(folder_, {{"H", "Old", "Hidden", "1", "", 0},
                             {"S", "Old", "System", "1", "", 0},
                             {"R", "Old", "ReadOnly", "1", "", 0},
                             {"C", "Stays", "Here", "1", "", 1}});
  const std::string hidden = folder_ + "\\H.zvd";
  const std::string systemFile = folder_ + "\\S.zvd";
  const std::string readOnly = folder_ + "\\R.zvd";
  WriteResultsFile(hidden, {{"MakerH", "One", "1.0", 1, "C:\\h.exe"}});
  WriteResultsFile(systemFile, {{"MakerS", "Sys", "1.0", 0, ""}});
  WriteResultsFile(readOnly, {{"MakerR", "Two", "2.0", 2, "C:\\r.exe"},
                              {"MakerR", "Three", "3.0", -1, ""}});
  ASSERT_TRUE(wt::SetAttributes(hidden, FILE_ATTRIBUTE_HIDDEN));
  ASSERT_TRUE(wt::SetAttributes(systemFile, FILE_ATTRIBUTE_SYSTEM));
  ASSERT_TRUE(wt::SetAttributes(readOnly, FILE_ATTRIBUTE_READONLY));
  ASSERT_EQ(ListedNames(folder_ + "\\*.zvd").size(), 3u);  // hidden and system ones too

  const std::vector<Row> expectedH = {{"H", "MakerH", "One", "1.0", "C:\\h.exe", 1}};
  const std::vector<Row> expectedS = {{"S", "MakerS", "Sys", "1.0", "", 0}};
  const std::vector<Row> expectedR = {{"R", "MakerR", "Two", "2.0", "C:\\r.exe", 2},
                                      {"R", "MakerR", "Three", "3.0", "", -1}};
  RunOneStart();
  std::vector<Row> rows = ReadResultsTable(folder_);
  EXPECT_EQ(RowsOf(rows, "H"), expectedH);
  EXPECT_EQ(RowsOf(rows, "S"), expectedS);
  EXPECT_EQ(RowsOf(rows, "R"), expectedR);
  EXPECT_EQ(RowsOf(rows, "C").size(), 1u);
  EXPECT_EQ(rows.size(), 5u);
  EXPECT_FALSE(wt::FileExists(hidden));
  EXPECT_FALSE(wt::FileExists(systemFile));
  EXPECT_TRUE(wt::FileExists(readOnly));

  // Every later start merges the read-only file again, first removing its earlier rows.
  RunOneStart();
  rows = ReadResultsTable(folder_);
  EXPECT_EQ(RowsOf(rows, "H"), expectedH);
  EXPECT_EQ(RowsOf(rows, "R"), expectedR);
  EXPECT_EQ(rows.size(), 5u);
  EXPECT_TRUE(wt::FileExists(readOnly));
  wt::SetAttributes(readOnly, FILE_ATTRIBUTE_NORMAL);
}

TEST_F(MergedFiles, ZeroByteFileSignedVerificationAndApostropheNamesInOneStart) {
  MakeResultsTable(folder_, {{"Z", "Old", "Zero", "1", "", 0},
                             {"V", "Old", "Verify", "1", "", 0},
                             {"O'Neil", "Old", "Apostrophe", "1", "", 0},
                             {"O''Neil", "Other", "Doubled", "1", "", 0},
                             {"O", "Other", "Prefix", "1", "", 0},
                             {"' OR ''='", "Old", "Injection", "1", "", 0},
                             {"X", "Stays", "Here", "1", "", 0}});
  // Z: no findings at all.
  ASSERT_TRUE(wt::WriteFile(folder_ + "\\Z.zvd", ""));
  // V: every Verification byte that matters for the sign, written byte by byte.
  ASSERT_TRUE(wt::WriteFile(folder_ + "\\V.zvd", RawRecord("M", "minus one", "1", 0xFF, "") +
                                                     RawRecord("M", "lowest", "1", 0x80, "") +
                                                     RawRecord("M", "highest", "1", 0x7F, "") +
                                                     RawRecord("M", "verified", "1", 0x01, "p") +
                                                     RawRecord("M", "on disk", "1", 0x02, "q")));
  // Names that, written into a statement's text, would remove other computers' rows.
  WriteResultsFile(folder_ + "\\O'Neil.zvd", {{"New", "Apostrophe", "2", 0, ""}});
  WriteResultsFile(folder_ + "\\' OR ''='.zvd", {{"New", "Injection", "2", 0, ""}});

  RunOneStart();
  const std::vector<Row> rows = ReadResultsTable(folder_);
  EXPECT_TRUE(RowsOf(rows, "Z").empty());
  EXPECT_EQ(RowsOf(rows, "V"), (std::vector<Row>{{"V", "M", "minus one", "1", "", -1},
                                                 {"V", "M", "lowest", "1", "", -128},
                                                 {"V", "M", "highest", "1", "", 127},
                                                 {"V", "M", "verified", "1", "p", 1},
                                                 {"V", "M", "on disk", "1", "q", 2}}));
  EXPECT_EQ(RowsOf(rows, "O'Neil"),
            (std::vector<Row>{{"O'Neil", "New", "Apostrophe", "2", "", 0}}));
  EXPECT_EQ(RowsOf(rows, "' OR ''='"),
            (std::vector<Row>{{"' OR ''='", "New", "Injection", "2", "", 0}}));
  EXPECT_EQ(RowsOf(rows, "O''Neil").size(), 1u);
  EXPECT_EQ(RowsOf(rows, "O").size(), 1u);
  EXPECT_EQ(RowsOf(rows, "X").size(), 1u);
  EXPECT_EQ(rows.size(), 10u);
  EXPECT_TRUE(ListedNames(folder_ + "\\*.zvd").empty());  // all four deleted
}

TEST_F(MergedFiles, NameOfSeventeenCharactersStoresSixteenAndEachStartReplacesItsRows) {
  // The shipped table, with its index on UserName.
  const std::string name = "Unknown1010101010";
  const std::string stored = "Unknown101010101";
  ASSERT_EQ(name.size(), 17u);
  CopyShippedTable(folder_, {{stored, "Earlier", "Row", "1", "", 0},
                             {"Other", "Stays", "Here", "1", "", 0}});
  const std::vector<TResultsRec> findings = {{"Maker", "One", "1.0", 1, "C:\\one.exe"},
                                             {"Maker", "Two", "2.0", 0, ""}};
  const std::vector<Row> rowsOfFile = {{stored, "Maker", "One", "1.0", "C:\\one.exe", 1},
                                       {stored, "Maker", "Two", "2.0", "", 0}};

  for (int start = 1; start <= 2; ++start) {
    SCOPED_TRACE(start);
    WriteResultsFile(folder_ + "\\" + name + ".zvd", findings);
    RunOneStart();
    // The removal looks for the name as the column holds it.
    const std::vector<Row> rows = ReadResultsTable(folder_);
    EXPECT_EQ(RowsOf(rows, stored), rowsOfFile);
    EXPECT_EQ(RowsOf(rows, "Other").size(), 1u);
    EXPECT_FALSE(wt::FileExists(folder_ + "\\" + name + ".zvd"));
  }
}

TEST_F(MergedFiles, FilesWhoseNamesAgreeInSixteenCharactersAllAddTheirRowsInOneStart) {
  // The free names of the fifth and later computers without a name: one stored name.
  const std::string stored = "Unknown101010101";
  const std::string fifth = "Unknown1010101010";
  const std::string sixth = "Unknown101010101010";
  CopyShippedTable(folder_, {{stored, "Earlier", "Row", "1", "", 0},
                             {"PC5", "Earlier", "Row", "1", "", 0},
                             {"Other", "Stays", "Here", "1", "", 0}});
  WriteResultsFile(folder_ + "\\" + fifth + ".zvd", {{"Fifth", "One", "1", 1, ""},
                                                     {"Fifth", "Two", "2", 1, ""},
                                                     {"Fifth", "Three", "3", 1, ""}});
  WriteResultsFile(folder_ + "\\" + sixth + ".zvd", {{"Sixth", "One", "1", 2, ""},
                                                     {"Sixth", "Two", "2", 2, ""}});
  WriteResultsFile(folder_ + "\\PC5.zvd", {{"New", "Scan", "1", 0, ""}});

  RunOneStart();
  std::vector<Row> rows = ReadResultsTable(folder_);
  std::vector<Row> unknown = RowsOf(rows, stored);
  // The two files come in the directory search's order; put file by file, each keeps its own.
  std::stable_sort(unknown.begin(), unknown.end(),
                   [](const Row& a, const Row& b) { return a.AppMaker < b.AppMaker; });
  EXPECT_EQ(unknown, (std::vector<Row>{{stored, "Fifth", "One", "1", "", 1},
                                       {stored, "Fifth", "Two", "2", "", 1},
                                       {stored, "Fifth", "Three", "3", "", 1},
                                       {stored, "Sixth", "One", "1", "", 2},
                                       {stored, "Sixth", "Two", "2", "", 2}}));
  EXPECT_EQ(RowsOf(rows, "PC5"), (std::vector<Row>{{"PC5", "New", "Scan", "1", "", 0}}));
  EXPECT_EQ(RowsOf(rows, "Other").size(), 1u);
  EXPECT_EQ(rows.size(), 7u);
  EXPECT_TRUE(ListedNames(folder_ + "\\*.zvd").empty());

  // The next start of either computer replaces them all: the column cannot tell them apart.
  WriteResultsFile(folder_ + "\\" + sixth + ".zvd", {{"Sixth", "Again", "3", 2, ""}});
  RunOneStart();
  rows = ReadResultsTable(folder_);
  EXPECT_EQ(RowsOf(rows, stored), (std::vector<Row>{{stored, "Sixth", "Again", "3", "", 2}}));
  EXPECT_EQ(rows.size(), 3u);
  EXPECT_TRUE(ListedNames(folder_ + "\\*.zvd").empty());
}

TEST_F(MergedFiles, FilesWithALongerExtensionAreNeitherReadNorDeleted) {
  // A copy kept of a results file and another note beside the waiting results files.
  const std::string backup = folder_ + "\\PC7.zvdbak";
  const std::string note = folder_ + "\\A.zvdx";
  const std::string noteBytes = RawRecord("Note", "Not", "1", 1, "");
  MakeResultsTable(folder_, {{"PC7", "Old", "Scan", "1", "", 0},
                             {"PC7.zv", "Stays", "Here", "1", "", 0},
                             {"A.z", "Stays", "Here", "1", "", 0}});
  WriteResultsFile(folder_ + "\\PC7.zvd", {{"New", "Scan", "2", 1, ""}});
  WriteResultsFile(folder_ + "\\B.ZVD", {{"New", "Upper", "2", 1, ""}});
  WriteResultsFile(backup, {{"Backup", "Scan", "0", 1, ""}});
  ASSERT_TRUE(wt::WriteFile(note, noteBytes));
  const std::string backupBytes = wt::ReadFile(backup);
  const std::vector<std::string> listed = ListedNames(folder_ + "\\*.zvd");
  if (std::count(listed.begin(), listed.end(), "PC7.zvdbak") == 0)
    GTEST_SKIP() << "this file system matches no short names; the case would show nothing";

  RunOneStart();
  const std::vector<Row> rows = ReadResultsTable(folder_);
  // The names a misread would have given them keep their rows; no row comes from them.
  EXPECT_EQ(RowsOf(rows, "PC7.zv").size(), 1u);
  EXPECT_EQ(RowsOf(rows, "A.z").size(), 1u);
  EXPECT_EQ(RowsOf(rows, "PC7"), (std::vector<Row>{{"PC7", "New", "Scan", "2", "", 1}}));
  EXPECT_EQ(RowsOf(rows, "B"), (std::vector<Row>{{"B", "New", "Upper", "2", "", 1}}));
  EXPECT_EQ(rows.size(), 4u);
  EXPECT_FALSE(wt::FileExists(folder_ + "\\PC7.zvd"));
  EXPECT_FALSE(wt::FileExists(folder_ + "\\B.ZVD"));
  EXPECT_EQ(wt::ReadFile(backup), backupBytes);
  EXPECT_EQ(wt::ReadFile(note), noteBytes);
}

}  // namespace
}  // namespace admin_test
