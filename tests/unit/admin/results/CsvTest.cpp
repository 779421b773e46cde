// The CSV export: its line byte for byte, and the walk over a real table into datadump.csv.
#include "admin/logic/results/CsvExport.h"

#include <gtest/gtest.h>

#include "ResultsFixture.h"
#include "../../db/LongTexts.h"
#include "admin/logic/results/CsvLine.h"
#include "admin/logic/results/GridCommands.h"
#include "ports/Exceptions.h"

namespace {

// Every text is quoted and written as it stands, with inner quotes and line breaks not doubled or
// escaped. Verification is unquoted, and each line ends in CR LF.
TEST(CsvLine, BytesOfTheLine) {
  struct Case {
    std::string user, maker, app, version;
    int verification;
    std::string path, line;
  } cases[] = {
      {"PC01", "Maker", "Editor", "2.0", 1, "C:\\Tools\\editor.exe",
       "\"PC01\",\"Maker\",\"Editor\",\"2.0\",1,\"C:\\Tools\\editor.exe\"\r\n"},
      {"PC01", "", "", "", 2, "C:\\Games\\run.exe", "\"PC01\",\"\",\"\",\"\",2,\"C:\\Games\\run.exe\"\r\n"},
      {"", "", "", "", 0, "", "\"\",\"\",\"\",\"\",0,\"\"\r\n"},
      {"PC", "A, Inc.", "x", "1", -1, "", "\"PC\",\"A, Inc.\",\"x\",\"1\",-1,\"\"\r\n"},
      {"PC", "M", "a\"b", "", -32768, "\"C:\\p q\\r.exe\"",
       "\"PC\",\"M\",\"a\"b\",\"\",-32768,\"\"C:\\p q\\r.exe\"\"\r\n"},
      {"PC", "line\r\nbreak", "lf\nonly", "", 32767, "\xE9",
       "\"PC\",\"line\r\nbreak\",\"lf\nonly\",\"\",32767,\"\xE9\"\r\n"},
  };
  // The cases run from -32768 to 32767 and include empty texts, a comma inside a quoted text and a
  // high byte.
  for (const auto& c : cases)
    EXPECT_EQ(CsvLine({c.user, c.maker, c.app, c.version, c.verification, c.path}), c.line);
}

class CsvExportTest : public ::testing::Test, public ResultsFixture {};

TEST_F(CsvExportTest, WritesEveryRowOverALongerEarlierFileAndEndsOnTheLastRow) {
  // A longer earlier file shows that the export empties it first rather than overwriting it in
  // place.
  fs.AddFile("datadump.csv", std::string(10000, 'o'));
  AddRow("PC1", "M", "a", -1);
  AddRow("PC2", "M, Inc.", "b", 2);
  // A row with only UserName set, and that set to NULL, exports as empty texts and 0.
  temp.Exec("INSERT INTO Results (UserName) VALUES (NULL)");  // nulls: "" and 0
  resultsTbl.Open();
  CsvExport(fs, resultsTbl);
  EXPECT_EQ(fs.Bytes("datadump.csv"),
            "\"PC1\",\"M\",\"a\",\"\",-1,\"\"\r\n"
            "\"PC2\",\"M, Inc.\",\"b\",\"\",2,\"\"\r\n"
            "\"\",\"\",\"\",\"\",0,\"\"\r\n");
  // The export walks to the end, so the table is left past its third and last row.
  EXPECT_EQ(resultsTbl.GetBookmark(), 3);
  EXPECT_TRUE(resultsTbl.Eof());
}

TEST_F(CsvExportTest, TextsPastTheDisplayWidthsAreWrittenWhole) {
  using long_texts::kApp, long_texts::kMaker, long_texts::kPath;
  PostRow("PC1", {kMaker, kApp, "10.0.12345", 1, kPath});
  PostRow("PC1", {"Mozilla", "Firefox", "115.0.2 (x64 en-US)", 1, ""});
  CsvExport(fs, resultsTbl);
  EXPECT_EQ(fs.Bytes("datadump.csv"),
            "\"PC1\",\"" + kMaker + "\",\"" + kApp + "\",\"10.0.12345\",1,\"" + kPath + "\"\r\n" +
                "\"PC1\",\"Mozilla\",\"Firefox\",\"115.0.2 (x64 en-US)\",1,\"\"\r\n");
}

TEST_F(CsvExportTest, AnEmptyTableGivesAnEmptyFile) {
  fs.AddFile("datadump.csv", "old");
  resultsTbl.Open();
  CsvExport(fs, resultsTbl);
  EXPECT_EQ(fs.Bytes("datadump.csv"), "");
}

TEST_F(CsvExportTest, AfterEmptyTableTheFileIsEmptiedAndTheClosedTextRaised) {
  fs.AddFile("datadump.csv", "old");
  AddRow("PC1", "M", "a");
  resultsTbl.Open();
  // The table is closed first, so the export meets the closed-dataset error.
  EmptyTableBtnClick(resultsTbl);
  EXPECT_FALSE(resultsTbl.Active());
  EXPECT_EQ(Count(), 0);
  try {
    CsvExport(fs, resultsTbl);
    FAIL();
  } catch (const EDatabaseError& e) {
    EXPECT_STREQ(e.what(), "resultsTbl: Cannot perform this operation on a closed dataset");
  }
  // The file was rewritten before the error, so its old bytes are gone.
  EXPECT_EQ(fs.Bytes("datadump.csv"), "");
}

TEST_F(CsvExportTest, AFileThatCannotBeCreatedStaysAsItWas) {
  fs.AddFile("datadump.csv", "old");
  // Held open elsewhere, so RewriteText fails with 32 before it touches the file.
  fs.At("datadump.csv").HeldByOther = true;
  resultsTbl.Open();
  try {
    CsvExport(fs, resultsTbl);
    FAIL();
  } catch (const EInOutError& e) {
    EXPECT_STREQ(e.what(), "I/O error 32");
  }
  EXPECT_EQ(fs.Bytes("datadump.csv"), "old");
}

TEST_F(CsvExportTest, AWriteFailureStopsTheExportWithItsError) {
  // 5000 rows of some 30 bytes each, well past the 100000-byte limit set below.
  temp.Exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 5000) "
            "INSERT INTO Results SELECT 'PC', 'Maker', 'App' || i, '', '', 0 FROM n");
  resultsTbl.Open();
  fs.failWriteAfterBytes = 100000;
  try {
    CsvExport(fs, resultsTbl);
    FAIL();
  } catch (const EInOutError& e) {
    // 112 is the error the fake output raises once the limit would be passed.
    EXPECT_EQ(e.ErrorCode, 112);
  }
  // The refused write adds nothing, so the file keeps only the lines written before it.
  EXPECT_LT(fs.Bytes("datadump.csv").size(), 100000u);
}

TEST_F(CsvExportTest, AnEditOpenInTheGridIsPostedAndExported) {
  AddRow("PC1", "M", "before");
  resultsTbl.Open();
  // The edit is left pending; the export must post it before reading.
  resultsTbl.Edit();
  resultsTbl.FieldByName("AppName").SetAsString("after");
  CsvExport(fs, resultsTbl);
  EXPECT_EQ(fs.Bytes("datadump.csv"), "\"PC1\",\"M\",\"after\",\"\",0,\"\"\r\n");
  // The changed text reached the database, not just the exported line.
  EXPECT_EQ(Count("WHERE AppName = 'after'"), 1);
}

}  // namespace
