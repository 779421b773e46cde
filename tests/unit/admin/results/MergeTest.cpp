// The merge of results files into a real SQLite table, over an in-memory file system.
#include "admin/logic/results/ResultsMerge.h"

#include <gtest/gtest.h>

#include "ResultsFixture.h"
#include "../../db/LongTexts.h"
#include "admin/logic/results/ComputerName.h"
#include "ports/Exceptions.h"

namespace {

// The folder handed to FormShow; results files are looked for in its zvd subfolder, and when that
// subfolder is hidden the base folder itself is listed instead, as
// WithoutAFolderZvdTheBaseFolderIsMerged checks.
const std::string kBase = "C:\\base";
const std::string kZvd = kBase + "\\zvd";

// One finding with a fixed maker, version and path derived from the app name: Rec("x") reads back
// as "Maker|x|1.0|1|C:\x.exe" in the Rows strings. Verification is a signed byte, so 0x80 written
// into a file comes back as -128.
TResultsRec Rec(const std::string& app, int8_t verification = 1) {
  return {"Maker", app, "1.0", verification, "C:\\" + app + ".exe"};
}

// Each test gets its own results table and in-memory file system from ResultsFixture; SetUp
// creates the zvd folder, so files added under kZvd are the ones a merge lists.
class MergeTest : public ::testing::Test, public ResultsFixture {
protected:
  void SetUp() override { fs.AddFolder(kZvd); }
  // One whole run as the program makes it. The limits cut the run into batches: going by the case
  // names below, {1, 1000} closes a batch after each file and {1000, 3} closes one once it holds
  // three rows; {} keeps the defaults.
  void Merge(MergeBatchLimits limits = {}) {
    ResultsMerge(fs, resultsTbl, query1, progress, limits).FormShow(kBase);
  }
  // Turns an expected failure into one string, class name then message, e.g. "EDBEngineError: row
  // refused", so a test checks both at once; a run that raises nothing reads "no error".
  std::string ErrorOfMerge(MergeBatchLimits limits = {}) {
    try {
      Merge(limits);
    } catch (const Exception& e) {
      return std::string(e.ClassName()) + ": " + e.what();
    }
    return "no error";
  }
};

// A's and B's old rows are removed wherever they stood and the files' findings are appended in
// listing order, A's three before B's two; C's rows, interleaved with them, keep their places and
// their order.
TEST_F(MergeTest, FilesReplaceTheirComputersRowsBesideOthers) {
  AddRow("A", "old", "a1");
  AddRow("C", "old", "c1");
  AddRow("B", "old", "b1");
  AddRow("C", "old", "c2");
  fs.AddFile(kZvd + "\\A.zvd", ResultsFileBytes({Rec("x"), Rec("y"), Rec("z")}));
  fs.AddFile(kZvd + "\\B.zvd", ResultsFileBytes({Rec("p", -1), Rec("q", 2)}));
  Merge();
  EXPECT_EQ(Rows(), (std::vector<std::string>{
                        "C|old|c1||0|", "C|old|c2||0|",
                        "A|Maker|x|1.0|1|C:\\x.exe", "A|Maker|y|1.0|1|C:\\y.exe",
                        "A|Maker|z|1.0|1|C:\\z.exe",
                        "B|Maker|p|1.0|-1|C:\\p.exe", "B|Maker|q|1.0|2|C:\\q.exe"}));
  EXPECT_FALSE(fs.Exists(kZvd + "\\A.zvd"));
  EXPECT_FALSE(fs.Exists(kZvd + "\\B.zvd"));
  // The merge leaves the table open.
  EXPECT_TRUE(resultsTbl.Active());
  // Show, then the file label cleared and the caption set, then for each file its name and an
  // Update, and Hide at the end.
  EXPECT_EQ(progress.calls,
            (std::vector<std::string>{"Show", "FilenameLbl=", "Label1=Merging data files...",
                                      "FilenameLbl=A.zvd", "Update", "FilenameLbl=B.zvd",
                                      "Update", "Hide"}));
}

// With nothing to list, the progress window still opens and closes and the table is still opened.
TEST_F(MergeTest, NoFilesOrNoFolderStillShowsHidesAndOpens) {
  Merge();
  EXPECT_EQ(progress.calls, (std::vector<std::string>{"Show", "FilenameLbl=",
                                                      "Label1=Merging data files...", "Hide"}));
  EXPECT_TRUE(resultsTbl.Active());
}

TEST_F(MergeTest, WithoutAFolderZvdTheBaseFolderIsMerged) {
  FakeFileSystem plain;
  plain.AddFolder(kBase);
  plain.AddFolder(kBase + "\\zvd", faDirectory | faHidden);  // hidden: not the results folder
  plain.AddFile(kBase + "\\PC9.zvd", ResultsFileBytes({Rec("x")}));
  plain.AddFile(kBase + "\\zvd\\PC8.zvd", ResultsFileBytes({Rec("y")}));
  ResultsMerge(plain, resultsTbl, query1, progress).FormShow(kBase);
  EXPECT_EQ(Rows(), std::vector<std::string>{"PC9|Maker|x|1.0|1|C:\\x.exe"});
  // The hidden folder's file is neither merged nor deleted; PC9.zvd in the base folder gives the
  // only row.
  EXPECT_TRUE(plain.Exists(kBase + "\\zvd\\PC8.zvd"));
}

// An empty file counts as a computer with no findings: Z's row goes, Y's stays, and the file is
// deleted like any merged one.
TEST_F(MergeTest, ZeroByteFileRemovesTheComputersRowsAndGoes) {
  AddRow("Z", "old", "z1");
  AddRow("Y", "old", "y1");
  fs.AddFile(kZvd + "\\Z.zvd", "");
  Merge();
  EXPECT_EQ(Rows(), std::vector<std::string>{"Y|old|y1||0|"});
  EXPECT_FALSE(fs.Exists(kZvd + "\\Z.zvd"));
}

// Findings whose texts pass every display width, and the name of a nameless computer.
const std::string kLongName = "Unknown1010101010";  // 17 characters
using long_texts::kApp, long_texts::kMaker, long_texts::kPath;

std::string LongFindings() {
  return ResultsFileBytes({{kMaker, kApp, "10.0.12345", 1, kPath},
                           {"Mozilla", "Firefox", "115.0.2 (x64 en-US)", 1, "C:\\ff.exe"}});
}

// Texts longer than any display width are stored whole: 40, 33 and 300 characters come back
// unchanged. The byte 0x80 comes back -128 and 127 stays 127, so Verification is read as signed.
TEST_F(MergeTest, FindingsAreStoredWholeAndSignExtended) {
  const std::string e = "\xE9";
  std::string accentedMaker;
  for (int i = 0; i < 40; ++i) accentedMaker += e;
  fs.AddFile(kZvd + "\\" + kLongName + ".zvd", LongFindings());
  fs.AddFile(kZvd + "\\PC.zvd",
             ResultsFileBytes({{std::string(40, 'm'), std::string(33, 'n'), "10.0.12345", -1,
                                std::string(300, 'p')},
                               {accentedMaker, "", "", static_cast<int8_t>(0x80), ""},
                               {"", "", "", 127, ""}}));
  Merge();
  // The 17-character file name Unknown1010101010 is stored as its first 16 characters.
  EXPECT_EQ(Rows("WHERE UserName = 'Unknown101010101'"),
            (std::vector<std::string>{
                "Unknown101010101|" + kMaker + "|" + kApp + "|10.0.12345|1|" + kPath,
                "Unknown101010101|Mozilla|Firefox|115.0.2 (x64 en-US)|1|C:\\ff.exe"}))
      << "UserName alone is cut, to 16 characters";
  EXPECT_EQ(Rows("WHERE UserName = 'PC'"),
            (std::vector<std::string>{
                "PC|" + std::string(40, 'm') + "|" + std::string(33, 'n') + "|10.0.12345|-1|" +
                    std::string(300, 'p'),
                "PC|" + temp.codec.AnsiToUtf8(accentedMaker) + "|||-128|", "PC||||127|"}));
  // SQLite's length() counts the characters of a text, so 40 means each é is one character though
  // it takes two bytes in UTF-8: the maker was converted from Windows-1252, not copied byte for
  // byte.
  EXPECT_EQ(temp.Column("SELECT length(AppMaker) FROM Results WHERE Verification = -128"),
            std::vector<std::string>{"40"});
}

// A table made before the texts were kept whole: its rows hold cut texts, and its columns are
// declared with lengths. A merge replaces the computer's rows found by the stored name and
// stores the new ones whole.
class EarlierSchemaMergeTest : public ::testing::Test, public ResultsFixture {
protected:
  // The same fixture, with the table built by the earlier schema.
  EarlierSchemaMergeTest() : ResultsFixture(TempResultsDb::Schema::Earlier) {}
};

TEST_F(EarlierSchemaMergeTest, ReplacesTheCutRowsWithWholeOnes) {
  fs.AddFolder(kZvd);
  // The old row as the earlier table holds it: the 16-character name, with maker and app cut to 32
  // characters.
  AddRow("Unknown101010101", kMaker.substr(0, 32), kApp.substr(0, 32));
  AddRow("Other", "old", "o1");
  fs.AddFile(kZvd + "\\" + kLongName + ".zvd", LongFindings());
  ResultsMerge(fs, resultsTbl, query1, progress).FormShow(kBase);
  // Other keeps its place; the cut row is replaced by the two whole findings, appended after it.
  EXPECT_EQ(Rows(), (std::vector<std::string>{
                        "Other|old|o1||0|",
                        "Unknown101010101|" + kMaker + "|" + kApp + "|10.0.12345|1|" + kPath,
                        "Unknown101010101|Mozilla|Firefox|115.0.2 (x64 en-US)|1|C:\\ff.exe"}));
}

// The rows "UserName|AppName" read through the table, in ANSI, in the table's order.
std::vector<std::string> UsersAndApps(TTable& table) {
  // Reads through the dataset rather than SQL, so it shows the rows as the open table holds them
  // and leaves its cursor at Eof; the refused-row test uses this walk to show that moving posts
  // nothing.
  std::vector<std::string> rows;
  for (table.First(); !table.Eof(); table.Next())
    rows.push_back(table.FieldByName("UserName").AsString() + "|" +
                   table.FieldByName("AppName").AsString());
  return rows;
}

// One waiting results file: it is named computer.zvd and holds one Rec per app.
struct WaitingFile {
  std::string computer;
  std::vector<std::string> apps;
};

// Files are written in the given order, which the cases below take as the listing order.
void AddWaitingFiles(FakeFileSystem& fs, const std::vector<WaitingFile>& files) {
  for (const auto& file : files) {
    std::vector<TResultsRec> records;
    for (const auto& app : file.apps) records.push_back(Rec(app));
    fs.AddFile(kZvd + "\\" + file.computer + ".zvd", ResultsFileBytes(records));
  }
}

// Two merges of one computer name: the second file's single finding z replaces the first's x and
// y, which are found by the name as the 16-character column holds it.
TEST_F(MergeTest, EachMergeReplacesTheRowsStoredUnderTheNameCutToTheColumn) {
  const std::string e = "\xE9";  // é in Windows-1252, two bytes in the table's UTF-8
  // 17 characters, 34 bytes once in the table's UTF-8; the stored name keeps 16 characters (32
  // bytes), not 16 bytes.
  std::string accented17;
  for (int i = 0; i < 17; ++i) accented17 += e;
  struct Case {
    const char* what;
    std::string first, second;  // the computer names of the two merges
    std::string stored;
  } cases[] = {
      {"17 characters", "Unknown1010101010", "Unknown1010101010", "Unknown101010101"},
      {"16 characters", "Unknown101010101", "Unknown101010101", "Unknown101010101"},
      {"short", "PC7", "PC7", "PC7"},
      {"cut in ANSI characters, not in UTF-8 bytes", accented17, accented17,
       accented17.substr(0, 16)},
      // The column cannot tell these apart: they are one stored name.
      {"another name with the same first 16 characters", "Unknown1010101010",
       "Unknown10101010101010", "Unknown101010101"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh fixture per case, so no case sees another's rows or files.
    ResultsFixture f;
    f.fs.AddFolder(kZvd);
    f.AddRow("Other", "old", "o");
    f.fs.AddFile(kZvd + "\\" + c.first + ".zvd", ResultsFileBytes({Rec("x"), Rec("y")}));
    ResultsMerge(f.fs, f.resultsTbl, f.query1, f.progress).FormShow(kBase);
    f.fs.AddFile(kZvd + "\\" + c.second + ".zvd", ResultsFileBytes({Rec("z")}));
    ResultsMerge(f.fs, f.resultsTbl, f.query1, f.progress).FormShow(kBase);

    // Only z remains under the stored name: the second merge removed x and y.
    EXPECT_EQ(UsersAndApps(f.resultsTbl), (std::vector<std::string>{"Other|o", c.stored + "|z"}));
  }
}

// Several files sharing a stored name in one merge: the name's old rows are removed once and every
// file's findings are kept. In the first case Unknown1010101010 and Unknown101010101010 both cut
// to u16, so the old u16 row goes while x, y, z, p and q all stay, with or without a batch
// boundary between the two files.
TEST_F(MergeTest, FilesOfOneStoredNameInOneMergeRemoveItsRowsOnceAndAllAddTheirs) {
  const std::string u16 = "Unknown101010101";  // as the column stores all the Unknown names
  const std::string l16 = "unknown101010101";
  std::string e16;  // é in Windows-1252, two bytes in the table's UTF-8
  for (int i = 0; i < 16; ++i) e16 += "\xE9";
  // The earlier rows, one under each stored name the cases meet.
  const std::vector<std::string> earlier = {u16, l16, e16, "PC5", "Other"};
  struct Case {
    const char* what;
    std::vector<WaitingFile> files;  // in listing order
    MergeBatchLimits limits;
    std::vector<std::string> rows;  // afterwards, in table order
  } cases[] = {
      {"two names in one batch",
       {{"Unknown1010101010", {"x", "y", "z"}}, {"Unknown101010101010", {"p", "q"}}},
       {},
       {l16 + "|old", e16 + "|old", "PC5|old", "Other|old", u16 + "|x", u16 + "|y", u16 + "|z",
        u16 + "|p", u16 + "|q"}},
      {"two names, the second in the next batch by files",
       {{"Unknown1010101010", {"x", "y", "z"}}, {"Unknown101010101010", {"p", "q"}}},
       {1, 1000},
       {l16 + "|old", e16 + "|old", "PC5|old", "Other|old", u16 + "|x", u16 + "|y", u16 + "|z",
        u16 + "|p", u16 + "|q"}},
      {"two names, the second in the next batch by rows",
       {{"Unknown1010101010", {"x", "y", "z"}}, {"Unknown101010101010", {"p", "q"}}},
       {1000, 3},
       {l16 + "|old", e16 + "|old", "PC5|old", "Other|old", u16 + "|x", u16 + "|y", u16 + "|z",
        u16 + "|p", u16 + "|q"}},
      {"three names across a batch boundary, beside a name that collides with none",
       {{"Unknown1010101010", {"x"}},
        {"PC5", {"n"}},
        {"Unknown101010101010", {"p"}},
        {"Unknown10101010101010", {"q"}}},
       {2, 1000},
       {l16 + "|old", e16 + "|old", "Other|old", u16 + "|x", "PC5|n", u16 + "|p", u16 + "|q"}},
      {"the name of 16 characters and a longer one",
       {{u16, {"x"}}, {"Unknown1010101010", {"p"}}},
       {1, 1000},
       {l16 + "|old", e16 + "|old", "PC5|old", "Other|old", u16 + "|x", u16 + "|p"}},
      {"names apart in letter case are two stored names",
       {{"Unknown1010101010", {"x"}}, {"unknown101010101010", {"p"}}},
       {1, 1000},
       {e16 + "|old", "PC5|old", "Other|old", u16 + "|x", l16 + "|p"}},
      {"accented names cut in ANSI characters",
       {{e16 + "\xE9", {"x"}}, {e16 + "ab", {"p"}}},
       {1, 1000},
       {u16 + "|old", l16 + "|old", "PC5|old", "Other|old", e16 + "|x", e16 + "|p"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ResultsFixture f;
    f.fs.AddFolder(kZvd);
    // Names are written in Windows-1252 and converted, as the table holds UTF-8 and UsersAndApps
    // reads back in ANSI.
    for (const auto& user : earlier) f.AddRow(f.temp.codec.AnsiToUtf8(user), "old", "old");
    AddWaitingFiles(f.fs, c.files);
    // With {2, 1000} in the fourth case, Unknown1010101010 and PC5 make the first batch and the
    // two longer Unknown names the second, which must not take the x committed by the first.
    ResultsMerge(f.fs, f.resultsTbl, f.query1, f.progress, c.limits).FormShow(kBase);
    // In the letter-case case both u16 and l16 lose their old rows, each to its own file, since
    // the two names still differ once cut.
    EXPECT_EQ(UsersAndApps(f.resultsTbl), c.rows);
    // Each file of a case is merged, so each is deleted.
    for (const auto& file : c.files)
      EXPECT_FALSE(f.fs.Exists(kZvd + "\\" + file.computer + ".zvd")) << file.computer;
  }
}

// Only names whose extension is exactly zvd, in any letter case, are merged; the others keep their
// bytes and leave their rows alone.
TEST_F(MergeTest, OnlyNamesWithTheExtensionZvdAreResultsFiles) {
  const struct Case {
    std::string name;
    bool isResultsFile;
  } cases[] = {
      {"PC1.zvd", true},     {"PC2.ZVD", true},      {"Pc3.Zvd", true},
      {"PC7.zvdbak", false}, {"A.zvdx", false},      {"x.zvd.old", false},
      {"zvd", false},        {"PC8.zv", false},
  };
  for (const auto& c : cases) {
    // Each name gets an old row under the computer name it yields, so a file merged by mistake
    // would show as a replaced row.
    AddRow(ComputerNameOf(c.name), "old", c.name);  // the rows a misread would replace
    fs.AddFile(kZvd + "\\" + c.name, ResultsFileBytes({Rec("new")}));
  }
  // The pattern matches the longer extensions through their short names PC7~1.ZVD, A~1.ZVD.
  std::vector<std::string> listed;
  TSearchRec entry;
  const auto listing = fs.FindFirst(kZvd + "\\*.zvd", faAnyFile, entry);
  // FindFirst returns null when nothing matches; otherwise FindNext is called until it reports no
  // more entries.
  for (bool more = listing != nullptr; more; more = listing->FindNext(entry))
    listed.push_back(entry.Name);
  // The listing itself returns PC7.zvdbak and A.zvdx, so it is the merge, not the listing, that
  // has to leave them out.
  ASSERT_EQ(listed, (std::vector<std::string>{"PC1.zvd", "PC2.ZVD", "Pc3.Zvd", "PC7.zvdbak",
                                              "A.zvdx"}));

  Merge();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string user = ComputerNameOf(c.name);
    const std::string row = c.isResultsFile ? user + "|Maker|new|1.0|1|C:\\new.exe"
                                            : user + "|old|" + c.name + "||0|";
    EXPECT_EQ(Rows("WHERE UserName = " + Quote(user)), std::vector<std::string>{row});
    // A results file is deleted once merged; any other name is still there.
    EXPECT_NE(fs.Exists(kZvd + "\\" + c.name), c.isResultsFile);
    if (!c.isResultsFile && fs.Exists(kZvd + "\\" + c.name)) {
      // A file left in place is also left unchanged.
      EXPECT_EQ(fs.Bytes(kZvd + "\\" + c.name), ResultsFileBytes({Rec("new")}));
    }
  }
  // Only the three results files appear in the progress window.
  EXPECT_EQ(progress.calls,
            (std::vector<std::string>{"Show", "FilenameLbl=", "Label1=Merging data files...",
                                      "FilenameLbl=PC1.zvd", "Update", "FilenameLbl=PC2.ZVD",
                                      "Update", "FilenameLbl=Pc3.Zvd", "Update", "Hide"}));
}

// Names holding quotes, apostrophes and SQL text: only the rows of the exact stored names are
// removed, and O's row survives though O'Brien begins with O.
TEST_F(MergeTest, NamesWithQuotesAndApostrophesRemoveExactlyTheirRows) {
  const std::vector<std::string> names = {"O'Brien", "Say \"hi\"", "x'); DELETE FROM Results;--"};
  // The old rows are stored under the first 16 characters, e.g. "x'); DELETE FROM" for the third
  // name, as a merge would store them.
  for (const auto& n : names) AddRow(n.substr(0, 16), "old", "old");  // as the column holds it
  AddRow("O", "keep", "o");
  for (const auto& n : names) fs.AddFile(kZvd + "\\" + n + ".zvd", ResultsFileBytes({Rec("new")}));
  Merge();
  EXPECT_EQ(Count("WHERE AppName = 'old'"), 0);
  // Each of the three files adds its one finding.
  EXPECT_EQ(Count("WHERE AppName = 'new'"), 3);
  EXPECT_EQ(Count("WHERE UserName = 'O'"), 1);
}

// A file ending inside a record: the record before it is kept whole and the cut one is kept with
// what it holds.
TEST_F(MergeTest, ARecordCutShortByTheEndOfTheFileIsKept) {
  std::string bytes = ResultsFileBytes({Rec("whole"), Rec("cut")});
  // C:\cut.exe has 10 characters; dropping the file's last 6 bytes leaves C:\c, the path the
  // second row gets.
  bytes.resize(bytes.size() - 6);  // inside the AppPath of the second
  fs.AddFile(kZvd + "\\PC.zvd", bytes);
  Merge();
  EXPECT_EQ(Rows(), (std::vector<std::string>{"PC|Maker|whole|1.0|1|C:\\whole.exe",
                                              "PC|Maker|cut|1.0|1|C:\\c"}));
}

// A hidden file is merged and deleted; a read-only one is merged but stays, so the next run reads
// it again.
TEST_F(MergeTest, HiddenFilesAreMergedAndDeletedReadOnlyOnesStayAndAreNotDoubled) {
  fs.AddFile(kZvd + "\\H.zvd", ResultsFileBytes({Rec("h")}), faArchive | faHidden);
  fs.AddFile(kZvd + "\\R.zvd", ResultsFileBytes({Rec("r1"), Rec("r2")}), faReadOnly);
  Merge();
  // The second run starts with the table closed, as the first did.
  resultsTbl.Close();
  Merge();
  EXPECT_FALSE(fs.Exists(kZvd + "\\H.zvd"));
  EXPECT_TRUE(fs.Exists(kZvd + "\\R.zvd"));
  // Two rows for R after two runs: the second merge replaced R's rows instead of adding two more.
  EXPECT_EQ(Count("WHERE UserName = 'R'"), 2);
  EXPECT_EQ(Count("WHERE UserName = 'H'"), 1);
}

// Files are added F, X, L and listed in that order: F is merged and deleted before X fails to
// open, X's old row is restored and L is not reached.
TEST_F(MergeTest, AFileThatCannotBeOpenedStopsTheMergeAndLeavesItAndTheLaterOnes) {
  struct Case {
    const char* what;
    std::function<void(FakeFileSystem&)> make;
  } cases[] = {
      {"a folder named X.zvd", [](FakeFileSystem& f) { f.AddFolder(kZvd + "\\X.zvd"); }},
      {"a file a scanner still writes",
       [](FakeFileSystem& f) {
         f.AddFile(kZvd + "\\X.zvd", ResultsFileBytes({Rec("x")}));
         // HeldByOther makes opening the file fail, as when another process still has it open.
         f.At(kZvd + "\\X.zvd").HeldByOther = true;
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ResultsFixture f;
    f.fs.AddFolder(kZvd);
    f.AddRow("X", "old", "x-old");
    f.AddRow("L", "old", "l-old");
    f.fs.AddFile(kZvd + "\\F.zvd", ResultsFileBytes({Rec("first")}));
    c.make(f.fs);
    f.fs.AddFile(kZvd + "\\L.zvd", ResultsFileBytes({Rec("later")}));
    try {
      ResultsMerge(f.fs, f.resultsTbl, f.query1, f.progress).FormShow(kBase);
      ADD_FAILURE() << "no error";
    } catch (const EFOpenError& e) {
      // The error names the full path of the file that could not be opened.
      EXPECT_EQ(std::string(e.what()), "Cannot open file " + kZvd + "\\X.zvd");
    }
    EXPECT_EQ(f.Rows(), (std::vector<std::string>{"X|old|x-old||0|", "L|old|l-old||0|",
                                                  "F|Maker|first|1.0|1|C:\\first.exe"}))
        << "X's removal is undone, F's rows merged, L untouched";
    EXPECT_FALSE(f.fs.Exists(kZvd + "\\F.zvd"));
    EXPECT_TRUE(f.fs.Exists(kZvd + "\\X.zvd"));
    EXPECT_TRUE(f.fs.Exists(kZvd + "\\L.zvd"));
    EXPECT_TRUE(f.progress.shown) << "the progress window stays on screen";
    // No stream of F is left open.
    EXPECT_FALSE(f.fs.IsOpen(kZvd + "\\F.zvd"));
  }
}

// Without a Results table the engine's own message is raised, the waiting file stays and the
// progress window, already shown, stays on screen.
TEST_F(MergeTest, AMissingTableRaisesTheEnginesTextAndTouchesNothing) {
  TempResultsDb bare(TempResultsDb::Schema::None);
  bare.Exec("CREATE TABLE Other (x)");
  // A second connection and datasets over the bare database, so the fixture's table plays no part.
  Database db2(bare.DbPath(), bare.codec);
  TTable table2(db2);
  TQuery query2(db2);
  fs.AddFile(kZvd + "\\A.zvd", ResultsFileBytes({Rec("x")}));
  try {
    ResultsMerge(fs, table2, query2, progress).FormShow(kBase);
    FAIL();
  } catch (const EDBEngineError& e) {
    EXPECT_STREQ(e.what(), "no such table: Results");
  }
  EXPECT_TRUE(fs.Exists(kZvd + "\\A.zvd"));
  EXPECT_TRUE(progress.shown);

  // Without any file the error comes from the final opening, after the window was hidden.
  ProgressRecorder second;
  FakeFileSystem empty;
  EXPECT_THROW(ResultsMerge(empty, table2, query2, second).FormShow(kBase), EDBEngineError);
  // Here the window was hidden before the table failed to open.
  EXPECT_FALSE(second.shown);
}

// With deletes refused by a trigger, the removal's error is not raised: the new row is added
// beside A's old one and the file still goes.
TEST_F(MergeTest, AFailedRemovalIsDroppedAndTheRowsComeBesideTheOldOnes) {
  AddRow("A", "old", "a-old");
  temp.Exec("CREATE TRIGGER NoDeletes BEFORE DELETE ON Results BEGIN "
            "SELECT RAISE(ABORT, 'deletes refused'); END");
  fs.AddFile(kZvd + "\\A.zvd", ResultsFileBytes({Rec("new")}));
  Merge();
  EXPECT_EQ(Count("WHERE UserName = 'A'"), 2);
  EXPECT_FALSE(fs.Exists(kZvd + "\\A.zvd"));
}

// The rows "UserName|AppName" as another program sees them, in the table's order.
std::vector<std::string> StoredUsersAndApps(const ResultsFixture& f) {
  // Unlike UsersAndApps this does not go through resultsTbl, so it shows the stored rows apart
  // from the dataset's state or cursor.
  return f.temp.Column("SELECT UserName || '|' || AppName FROM Results ORDER BY rowid");
}

void RefuseAppName(ResultsFixture& f, const std::string& appName) {
  // Any insert whose AppName equals appName aborts with the message "row refused"; appName is put
  // in as a literal through Quote.
  f.temp.Exec("CREATE TRIGGER Refused BEFORE INSERT ON Results WHEN NEW.AppName = " +
              ResultsFixture::Quote(appName) + " BEGIN SELECT RAISE(ABORT, 'row refused'); END");
}

// B's file fails on a refused row: its removal and inserts are undone, A's merged rows are kept
// and C is not reached. The cases put the failure at B's first row, at a later row, and in a batch
// B has alone.
TEST_F(MergeTest, ARefusedRowUndoesItsFileWholeAndKeepsTheFilesMergedBeforeIt) {
  struct Case {
    const char* what;
    std::vector<std::string> bApps;  // B's findings; "bad" is refused
    MergeBatchLimits limits;
  } cases[] = {
      {"the first row refused, in the batch of the file before", {"bad", "b2"}, {}},
      {"a later row refused, in the batch of the file before", {"b1", "bad", "b3"}, {}},
      {"a later row refused, in a batch of its own", {"b1", "bad", "b3"}, {1, 1000}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ResultsFixture f;
    f.fs.AddFolder(kZvd);
    f.AddRow("B", "old", "b-old1");
    f.AddRow("A", "old", "a-old");
    f.AddRow("C", "old", "c-old");
    f.AddRow("B", "old", "b-old2");
    RefuseAppName(f, "bad");
    AddWaitingFiles(f.fs, {{"A", {"a"}}, {"B", c.bApps}, {"C", {"c"}}});
    try {
      ResultsMerge(f.fs, f.resultsTbl, f.query1, f.progress, c.limits).FormShow(kBase);
      ADD_FAILURE() << "no error";
    } catch (const EDBEngineError& e) {
      EXPECT_STREQ(e.what(), "row refused");
    }
    // B's old rows keep their places, C's are untouched, and A's old row is replaced by its new
    // one, appended last.
    const std::vector<std::string> afterwards = {"B|b-old1", "C|c-old", "B|b-old2", "A|a"};
    EXPECT_EQ(StoredUsersAndApps(f), afterwards) << "B keeps its rows, A's file is merged";
    EXPECT_FALSE(f.fs.Exists(kZvd + "\\A.zvd"));
    EXPECT_TRUE(f.fs.Exists(kZvd + "\\B.zvd"));
    EXPECT_TRUE(f.fs.Exists(kZvd + "\\C.zvd"));

    // The refused row is dropped: moves and a walk post nothing and raise nothing.
    EXPECT_EQ(f.resultsTbl.State(), TDataSetState::Browse);
    EXPECT_EQ(UsersAndApps(f.resultsTbl), afterwards);
    // Closing the table posts nothing either.
    f.resultsTbl.Close();
    EXPECT_EQ(StoredUsersAndApps(f), afterwards);

    // Once the cause is gone, the next start merges the waiting files.
    f.temp.Exec("DROP TRIGGER Refused");
    ResultsMerge(f.fs, f.resultsTbl, f.query1, f.progress).FormShow(kBase);
    std::vector<std::string> merged = {"A|a"};
    for (const auto& app : c.bApps) merged.push_back("B|" + app);
    merged.push_back("C|c");
    EXPECT_EQ(StoredUsersAndApps(f), merged);
    // A's file was deleted in the first run, B's and C's in this one.
    EXPECT_EQ(f.fs.deletedOnClose.size(), 3u);
  }
}

// Files of one stored name fed one by one through MergeResultsFile, which returns the rows a file
// added, then committed with CommitBatch. In the first case x1 is undone and x2 still removes
// u16's old row; in the second x1 removed it, x2 is undone, and x3 adds p3 and q3 without taking
// p1 and q1.
TEST_F(MergeTest, AnUndoneFileLeavesItsStoredNameToBeRemovedByTheNextFileOfIt) {
  const std::string u16 = "Unknown101010101";  // the stored name of all three files
  const std::string x1 = kZvd + "\\Unknown1010101010.zvd";
  const std::string x2 = kZvd + "\\Unknown101010101010.zvd";
  const std::string x3 = kZvd + "\\Unknown10101010101010.zvd";
  struct Case {
    const char* what;
    std::vector<std::string> merged;  // the files merged in turn into one batch
    std::string refused;              // the one among them whose second row is refused
    std::vector<std::string> rows;    // after the batch is committed
  } cases[] = {
      {"the undone file had removed the name", {x1, x2}, x1,
       {"Other|old", u16 + "|p2", u16 + "|q2"}},
      {"a file merged before it had removed the name", {x1, x2, x3}, x2,
       {"Other|old", u16 + "|p1", u16 + "|q1", u16 + "|p3", u16 + "|q3"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ResultsFixture f;
    f.fs.AddFolder(kZvd);
    f.AddRow(u16, "old", "old");
    f.AddRow("Other", "old", "old");
    RefuseAppName(f, "bad");
    for (size_t i = 0; i < c.merged.size(); ++i) {
      const std::string n = std::to_string(i + 1);
      // File n holds p<n> and q<n>, the refused one holding bad in place of q<n>.
      f.fs.AddFile(c.merged[i], ResultsFileBytes({Rec("p" + n), Rec(c.merged[i] == c.refused
                                                                       ? "bad"
                                                                       : "q" + n)}));
    }
    ResultsMerge merge(f.fs, f.resultsTbl, f.query1, f.progress);
    for (const auto& file : c.merged) {
      if (file == c.refused)
        EXPECT_THROW(merge.MergeResultsFile(file), EDBEngineError);
      else
        EXPECT_EQ(merge.MergeResultsFile(file), 2u);
    }
    merge.CommitBatch();
    EXPECT_EQ(StoredUsersAndApps(f), c.rows);
    EXPECT_TRUE(f.fs.Exists(c.refused));
    // Each file but the refused one is deleted after the commit.
    EXPECT_EQ(f.fs.deletedOnClose.size(), c.merged.size() - 1);
  }
}

// Two failures in one batch: B's row is refused, and the commit of A's rows then fails as well.
// Both files stay and the table holds only the old rows.
TEST_F(MergeTest, WhenTheCommitOfTheFilesBeforeARefusedRowFailsTooNothingIsLost) {
  // A row named "unfit" breaks a deferred foreign key: the commit of its batch fails, as a
  // commit on a full disk does.
  temp.Exec("CREATE TABLE Parent (Id INTEGER PRIMARY KEY); "
            "CREATE TABLE Child (ParentId INTEGER REFERENCES Parent (Id) "
            "DEFERRABLE INITIALLY DEFERRED); "
            "CREATE TRIGGER Unfit AFTER INSERT ON Results WHEN NEW.AppName = 'unfit' BEGIN "
            "INSERT INTO Child VALUES (1); END");
  // SQLite leaves foreign keys off unless asked; this turns them on for the connection db, where
  // the deferred key is checked at commit.
  db.Execute("PRAGMA foreign_keys = ON");
  RefuseAppName(*this, "bad");
  AddRow("A", "old", "a-old");
  AddRow("B", "old", "b-old");
  AddWaitingFiles(fs, {{"A", {"a", "unfit"}}, {"B", {"b", "bad"}}});
  EXPECT_EQ(ErrorOfMerge(), "EDBEngineError: row refused");
  EXPECT_EQ(StoredUsersAndApps(*this), (std::vector<std::string>{"A|a-old", "B|b-old"}));
  EXPECT_TRUE(fs.Exists(kZvd + "\\A.zvd"));
  EXPECT_TRUE(fs.Exists(kZvd + "\\B.zvd"));
  // The dataset is left in Browse and reads back the old rows.
  EXPECT_EQ(resultsTbl.State(), TDataSetState::Browse);
  EXPECT_EQ(UsersAndApps(resultsTbl), (std::vector<std::string>{"A|a-old", "B|b-old"}));
}

// With deletes refused, B's rows cannot be removed when it is undone, so the whole batch is
// dropped: A's new row goes too and neither file is deleted.
TEST_F(MergeTest, WhenTheRefusedFilesRowsCannotBeRemovedAgainNothingOfTheBatchIsKept) {
  temp.Exec("CREATE TRIGGER NoDeletes BEFORE DELETE ON Results BEGIN "
            "SELECT RAISE(ABORT, 'deletes refused'); END");
  RefuseAppName(*this, "bad");
  AddRow("A", "old", "a-old");
  AddRow("B", "old", "b-old");
  AddWaitingFiles(fs, {{"A", {"a"}}, {"B", {"b", "bad"}}});
  EXPECT_EQ(ErrorOfMerge(), "EDBEngineError: row refused");
  EXPECT_EQ(StoredUsersAndApps(*this), (std::vector<std::string>{"A|a-old", "B|b-old"}));
  EXPECT_TRUE(fs.Exists(kZvd + "\\A.zvd"));
  EXPECT_TRUE(fs.Exists(kZvd + "\\B.zvd"));
  EXPECT_TRUE(fs.deletedOnClose.empty());
  EXPECT_EQ(UsersAndApps(resultsTbl), (std::vector<std::string>{"A|a-old", "B|b-old"}));
}

// Two files of one stored name, the second stopped by an open failure or a refused row, in the
// same batch or the next one.
TEST_F(MergeTest, AStopAtALaterFileOfAStoredNameKeepsTheRowsOfTheFilesBefore) {
  const std::string first = kZvd + "\\Unknown1010101010.zvd";
  const std::string second = kZvd + "\\Unknown101010101010.zvd";
  const std::string u16 = "Unknown101010101";
  // What stops the merge at the second file.
  const std::function<void(ResultsFixture&)> heldByAScanner = [&](ResultsFixture& f) {
    f.fs.At(second).HeldByOther = true;
  };
  const std::function<void(ResultsFixture&)> aRowRefused = [](ResultsFixture& f) {
    f.temp.Exec("CREATE TRIGGER NoBad BEFORE INSERT ON Results WHEN NEW.AppName = 'bad' "
                "BEGIN SELECT RAISE(ABORT, 'row refused'); END");
  };
  struct Case {
    const char* what;
    std::function<void(ResultsFixture&)> spoil;
    MergeBatchLimits limits;
    std::vector<std::string> rows;
  } cases[] = {
      {"held by a scanner, in the same batch", heldByAScanner, {},
       {"Other|old", u16 + "|x", u16 + "|y"}},
      {"held by a scanner, in the next batch", heldByAScanner, {1, 1000},
       {"Other|old", u16 + "|x", u16 + "|y"}},
      {"a row refused, in the same batch", aRowRefused, {},
       {"Other|old", u16 + "|x", u16 + "|y"}},
      {"a row refused, in the next batch", aRowRefused, {1, 1000},
       {"Other|old", u16 + "|x", u16 + "|y"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ResultsFixture f;
    f.fs.AddFolder(kZvd);
    f.AddRow(u16, "old", "old");
    f.AddRow("Other", "old", "old");
    f.fs.AddFile(first, ResultsFileBytes({Rec("x"), Rec("y")}));
    f.fs.AddFile(second, ResultsFileBytes({Rec("p"), Rec("bad"), Rec("q")}));
    c.spoil(f);
    EXPECT_THROW(ResultsMerge(f.fs, f.resultsTbl, f.query1, f.progress, c.limits).FormShow(kBase),
                 Exception);
    // The first file is deleted: its rows must be in the table.
    EXPECT_EQ(f.temp.Column("SELECT UserName || '|' || AppName FROM Results ORDER BY rowid"),
              c.rows);
    EXPECT_FALSE(f.fs.Exists(first));
    // The second file waits for the next run.
    EXPECT_TRUE(f.fs.Exists(second));
  }
}

// With each file in a batch of its own, the first file's removal fails and is dropped, and the
// second file does not remove again: the old row, x and p all remain, and both files are deleted.
TEST_F(MergeTest, AFailedRemovalIsNotRepeatedByALaterFileOfTheStoredName) {
  // The removal is refused until the second file's row is in: a second removal would then
  // take the first file's row, whose file goes.
  temp.Exec("CREATE TRIGGER FirstRemovalRefused BEFORE DELETE ON Results WHEN NOT EXISTS "
            "(SELECT 1 FROM Results WHERE AppName = 'p') BEGIN "
            "SELECT RAISE(ABORT, 'deletes refused'); END");
  AddRow("Unknown101010101", "old", "old");
  AddWaitingFiles(fs, {{"Unknown1010101010", {"x"}}, {"Unknown101010101010", {"p"}}});
  Merge({1, 1000});
  EXPECT_EQ(UsersAndApps(resultsTbl),
            (std::vector<std::string>{"Unknown101010101|old", "Unknown101010101|x",
                                      "Unknown101010101|p"}));
  EXPECT_EQ(fs.deletedOnClose.size(), 2u);
}

// The first file's batch fails at commit and is rolled back, its file kept. The second file, in a
// new batch, still removes the stored name's old row and adds p.
TEST_F(MergeTest, ABatchWhoseCommitFailsLeavesItsNamesToBeRemovedByTheirNextFile) {
  // A row named "unfit" breaks a deferred foreign key: the commit of its batch fails.
  temp.Exec("CREATE TABLE Parent (Id INTEGER PRIMARY KEY); "
            "CREATE TABLE Child (ParentId INTEGER REFERENCES Parent (Id) "
            "DEFERRABLE INITIALLY DEFERRED); "
            "CREATE TRIGGER Unfit AFTER INSERT ON Results WHEN NEW.AppName = 'unfit' BEGIN "
            "INSERT INTO Child VALUES (1); END");
  db.Execute("PRAGMA foreign_keys = ON");
  AddRow("Unknown101010101", "old", "old");
  AddRow("Other", "old", "old");
  AddWaitingFiles(fs, {{"Unknown1010101010", {"x", "unfit"}}, {"Unknown101010101010", {"p"}}});
  ResultsMerge merge(fs, resultsTbl, query1, progress);
  // The rows added, x and unfit; the commit's error comes only afterwards.
  EXPECT_EQ(merge.MergeResultsFile(kZvd + "\\Unknown1010101010.zvd"), 2u);
  EXPECT_THROW(merge.CommitBatch(), EDBEngineError);
  EXPECT_EQ(Rows(), (std::vector<std::string>{"Unknown101010101|old|old||0|", "Other|old|old||0|"}))
      << "rolled back";
  EXPECT_TRUE(fs.Exists(kZvd + "\\Unknown1010101010.zvd"));

  // One finding, one row.
  EXPECT_EQ(merge.MergeResultsFile(kZvd + "\\Unknown101010101010.zvd"), 1u);
  merge.CommitBatch();
  EXPECT_EQ(UsersAndApps(resultsTbl),
            (std::vector<std::string>{"Other|old", "Unknown101010101|p"}));
  EXPECT_FALSE(fs.Exists(kZvd + "\\Unknown101010101010.zvd"));
}

// Each file is deleted through its open stream only once another connection can count its two
// rows; deletedByPath stays empty, so no file is deleted a second time by name.
TEST_F(MergeTest, FilesAreDeletedThroughTheirStreamOnlyAfterTheirRowsAreCommitted) {
  for (const char* n : {"P1", "P2", "P3", "P4", "P5"})
    fs.AddFile(kZvd + "\\" + std::string(n) + ".zvd", ResultsFileBytes({Rec("a"), Rec("b")}));
  std::vector<std::string> seen;
  fs.onDeleteOnClose = [&](const std::string& name) {
    // Another connection already sees the file's rows: they are committed.
    const std::string user = name.substr(0, name.size() - 4);
    seen.push_back(name + "=" + std::to_string(Count("WHERE UserName = '" + user + "'")));
    EXPECT_TRUE(fs.IsOpen(kZvd + "\\" + name)) << "held until deleted";
  };
  // Five files in batches of two: P1 and P2, P3 and P4, then P5 alone.
  Merge({2, 1000});
  EXPECT_EQ(seen, (std::vector<std::string>{"P1.zvd=2", "P2.zvd=2", "P3.zvd=2", "P4.zvd=2",
                                            "P5.zvd=2"}));
  EXPECT_EQ(fs.deletedOnClose.size(), 5u);
  EXPECT_TRUE(fs.deletedByPath.empty()) << "never deleted again by name";
  EXPECT_EQ(Count(), 10);
}

// Files stay open from their reading until their batch is committed and they are deleted, so the
// batch size bounds how many are open at once.
TEST_F(MergeTest, BatchesBoundTheFilesHeldOpen) {
  size_t mostOpen = 0;
  for (int i = 0; i < 12; ++i)
    fs.AddFile(kZvd + "\\N" + std::to_string(i) + ".zvd", ResultsFileBytes({Rec("a")}));
  fs.onDeleteOnClose = [&](const std::string&) {
    size_t open = 0;
    // Counts the files open at each deletion, each bool adding 0 or 1.
    for (int i = 0; i < 12; ++i) open += fs.IsOpen(kZvd + "\\N" + std::to_string(i) + ".zvd");
    mostOpen = std::max(mostOpen, open);
  };
  Merge({5, 1000});
  // Twelve files in batches of 5, 5 and 2: at most 5 are open at a deletion.
  EXPECT_EQ(mostOpen, 5u);
  EXPECT_EQ(Count(), 12);
}

}  // namespace
