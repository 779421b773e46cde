// Benchmark of the CSV export over a results table of 1,000,000 rows, against a bare loop over
// the same rows with the same SQLite build that writes the same bytes (target: the export at
// most 1.3 times the bare loop); and of Del all References on an application with 10,000 rows
// spread over that table (it must not scan the table once per row deleted).
//
//   csv_export_bench [rows] [work folder]
#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "ResultsSchemaSql.h"
#include "admin/logic/results/CsvExport.h"
#include "admin/logic/results/CsvLine.h"
#include "admin/logic/results/GridCommands.h"
#include "bench/merge/Findings.h"
#include "bench/merge/PosixFileSystem.h"
#include "db/Windows1252Codec.h"

namespace fs = std::filesystem;

namespace {

constexpr int kTargetEvery = 100;  // every 100th row belongs to the application deleted

double Seconds(const std::chrono::steady_clock::time_point& start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void MakeTable(const fs::path& db, int rows) {
  sqlite3* raw = nullptr;
  sqlite3_open(db.c_str(), &raw);
  sqlite3_exec(raw, kResultsSchemaSql, nullptr, nullptr, nullptr);
  sqlite3_stmt* insert = nullptr;
  sqlite3_prepare_v2(raw, "INSERT INTO Results VALUES (?1, ?2, ?3, ?4, ?5, ?6)", -1, &insert,
                     nullptr);
  sqlite3_exec(raw, "BEGIN", nullptr, nullptr, nullptr);
  for (int i = 0; i < rows; ++i) {
    TResultsRec rec = bench::Finding(i / 300, i % 300);
    if (i % kTargetEvery == 0) {
      rec.AppMaker = "Target Maker";
      rec.AppName = "Target App";
    }
    const std::string user = bench::ComputerName(i / 300);
    sqlite3_bind_text(insert, 1, user.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(insert, 2, rec.AppMaker.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(insert, 3, rec.AppName.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(insert, 4, rec.Version.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(insert, 5, rec.AppPath.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int(insert, 6, rec.Verification);
    sqlite3_step(insert);
    sqlite3_reset(insert);
  }
  sqlite3_exec(raw, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_finalize(insert);
  sqlite3_close(raw);
}

std::string Text(sqlite3_stmt* stmt, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
  return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt, column))) : "";
}

// The reference: the same bytes straight from a statement, into a stdio file.
double BareLoop(const std::string& path) {
  const auto start = std::chrono::steady_clock::now();
  sqlite3* raw = nullptr;
  sqlite3_open_v2("Results.db", &raw, SQLITE_OPEN_READWRITE, nullptr);
  sqlite3_stmt* select = nullptr;
  sqlite3_prepare_v2(raw,
                     "SELECT UserName, AppMaker, AppName, Version, Verification, AppPath FROM "
                     "Results ORDER BY rowid",
                     -1, &select, nullptr);
  FILE* out = std::fopen(path.c_str(), "wb");
  std::string block;
  std::string user, maker, app, version, appPath;
  while (sqlite3_step(select) == SQLITE_ROW) {
    user = Text(select, 0);
    maker = Text(select, 1);
    app = Text(select, 2);
    version = Text(select, 3);
    appPath = Text(select, 5);
    AppendCsvLine(block, {user, maker, app, version, sqlite3_column_int(select, 4), appPath});
    if (block.size() >= 64 * 1024) {
      std::fwrite(block.data(), 1, block.size(), out);
      block.clear();
    }
  }
  std::fwrite(block.data(), 1, block.size(), out);
  std::fclose(out);
  sqlite3_finalize(select);
  sqlite3_close(raw);
  return Seconds(start);
}

double Export(const std::string& path) {
  const auto start = std::chrono::steady_clock::now();
  Windows1252Codec codec;
  Database db("Results.db", codec);
  TTable resultsTbl(db);
  resultsTbl.Open();
  bench::PosixFileSystem files;
  CsvExport(files, resultsTbl, path);
  return Seconds(start);
}

std::string Contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

class Yes : public YesNoQuestion {
public:
  bool AskYesNo(const std::string&, const std::string&) override { return true; }
};

class NoProgress : public MergeProgressWindow {
public:
  void Show() override {}
  void Hide() override {}
  void SetLabel1(const std::string&) override {}
  void SetFilenameLbl(const std::string&) override {}
  void Update() override {}
};

}  // namespace

int main(int argc, char** argv) {
  const int rows = argc > 1 ? std::atoi(argv[1]) : 1000000;
  const fs::path work = argc > 2 ? fs::path(argv[2]) : fs::temp_directory_path() / "vt-csv-bench";
  fs::remove_all(work);
  fs::create_directories(work);
  fs::current_path(work);
  MakeTable(work / "Results.db", rows);
  std::printf("CSV export benchmark: %d rows\n", rows);

  // Alternating runs, best of five each, so that neither side profits from a warmer cache and
  // the load of a shared machine counts as little as it can.
  double bare = 1e9, exported = 1e9;
  for (int run = 0; run < 5; ++run) {
    bare = std::min(bare, BareLoop("bare.csv"));
    exported = std::min(exported, Export("datadump.csv"));
  }
  const bool same = Contents("bare.csv") == Contents("datadump.csv");
  std::printf("bare loop (statement + same line)   %7.3f s\n", bare);
  std::printf("CsvExport through resultsTbl        %7.3f s  (%.0f rows/s, %.1f MB)\n", exported,
              rows / exported, static_cast<double>(fs::file_size("datadump.csv")) / 1e6);
  std::printf("ratio export / bare loop: %.2f (target <= 1.3); same bytes: %s\n",
              exported / bare, same ? "yes" : "NO");

  Windows1252Codec codec;
  Database db("Results.db", codec);
  TTable resultsTbl(db);
  TQuery query1(db);
  resultsTbl.Open();
  Yes yes;
  NoProgress progress;
  const auto start = std::chrono::steady_clock::now();
  DeleteAllReferences(resultsTbl, query1, {1}, yes, progress);  // row 1 is of the target
  const double deleteAll = Seconds(start);
  sqlite3_stmt* count = nullptr;
  sqlite3_prepare_v2(db.Handle(), "SELECT count(*) FROM Results WHERE AppName = 'Target App'",
                     -1, &count, nullptr);
  sqlite3_step(count);
  const long long left = sqlite3_column_int64(count, 0);
  sqlite3_finalize(count);
  std::printf("Del all References, %d rows of one application in %d: %.3f s (%lld left)\n",
              rows / kTargetEvery, rows, deleteAll, left);
  resultsTbl.Close();
  fs::current_path(fs::temp_directory_path());
  fs::remove_all(work);
  return same && left == 0 ? 0 : 1;
}
