// A results table on a real SQLite file in a temporary folder, with its database, resultsTbl
// and Query1, an in-memory file system, and a recorder of the progress window's calls.
#pragma once

#include <string>
#include <vector>

#include "../../db/PostRow.h"
#include "../../db/TempResultsDb.h"
#include "FakeFileSystem.h"
#include "admin/logic/results/MergeProgressWindow.h"
#include "common/MemoryStream.h"
#include "common/ResultsFile.h"
#include "db/Query.h"
#include "db/Table.h"

class ProgressRecorder : public MergeProgressWindow {
public:
  void Show() override { calls.push_back("Show"); shown = true; }
  void Hide() override { calls.push_back("Hide"); shown = false; }
  void SetLabel1(const std::string& t) override { calls.push_back("Label1=" + t); }
  void SetFilenameLbl(const std::string& t) override { calls.push_back("FilenameLbl=" + t); }
  void Update() override { calls.push_back("Update"); }
  std::vector<std::string> calls;
  bool shown = false;
};

inline std::string ResultsFileBytes(const std::vector<TResultsRec>& records) {
  MemoryStream stream;
  for (const auto& rec : records) WriteResult(stream, rec);
  return stream.Bytes();
}

class ResultsFixture {
public:
  explicit ResultsFixture(TempResultsDb::Schema schema = TempResultsDb::Schema::Shipped)
      : temp(schema) {}

  // Rows as another program would see them: "UserName|AppMaker|AppName|Version|Verification|
  // AppPath" in table order.
  std::vector<std::string> Rows(const std::string& where = "") const {
    return temp.Column(
        "SELECT UserName || '|' || AppMaker || '|' || AppName || '|' || Version || '|' || "
        "Verification || '|' || AppPath FROM Results " +
        where + " ORDER BY rowid");
  }
  int Count(const std::string& where = "") const {
    return std::stoi(temp.Column("SELECT count(*) FROM Results " + where).at(0));
  }
  // A row put in by another program; values quoted for SQL here, in test data only.
  void AddRow(const std::string& user, const std::string& maker, const std::string& app,
              int verification = 0, const std::string& version = "",
              const std::string& path = "") {
    temp.Exec("INSERT INTO Results VALUES (" + Quote(user) + ", " + Quote(maker) + ", " +
              Quote(app) + ", " + Quote(version) + ", " + Quote(path) + ", " +
              std::to_string(verification) + ")");
  }
  // A row posted through resultsTbl's fields, as the merge and the grid's editor write one;
  // the table is opened and the row left current.
  void PostRow(const std::string& user, const TResultsRec& finding) {
    resultsTbl.Open();
    ::PostRow(resultsTbl, user, finding);
  }
  static std::string Quote(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) quoted += c == '\'' ? std::string("''") : std::string(1, c);
    return quoted + "'";
  }

  TempResultsDb temp;
  Database db{temp.DbPath(), temp.codec};
  TTable resultsTbl{db};
  TQuery query1{db};
  FakeFileSystem fs;
  ProgressRecorder progress;
};
