// Benchmark of the merge at start: N results files of R findings each (10,000 x 300 by
// default) merged into a fresh results table on a real SQLite file, against a reference that
// inserts the same rows with one prepared statement in one transaction into a fresh table of
// the same schema and SQLite build. Prints rows per second of both, their ratio (target at
// least 0.5), and the peak memory of a merge of N/10 files beside that of N files (it must not
// grow with the number of files). Each phase runs in a child process of its own so that its
// peak memory is its own.
//
//   merge_bench [files] [records] [work folder]
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "Findings.h"
#include "ReferenceInsert.h"
#include "PosixFileSystem.h"
#include "ResultsSchemaSql.h"
#include "admin/logic/results/ResultsMerge.h"
#include "common/MemoryStream.h"
#include "common/ResultsFile.h"
#include "db/Windows1252Codec.h"

namespace fs = std::filesystem;

namespace {

struct Figures {
  double seconds = 0;
  long long rows = 0;
  long maxRssKb = 0;
};

class NoProgress : public MergeProgressWindow {
public:
  void Show() override {}
  void Hide() override {}
  void SetLabel1(const std::string&) override {}
  void SetFilenameLbl(const std::string&) override {}
  void Update() override {}
};

void MakeEmptyTable(const fs::path& db) {
  sqlite3* raw = nullptr;
  sqlite3_open(db.c_str(), &raw);
  sqlite3_exec(raw, kResultsSchemaSql, nullptr, nullptr, nullptr);
  sqlite3_close(raw);
}

void MakeResultsFiles(const fs::path& folder, int files, int records) {
  fs::create_directories(folder);
  for (int k = 0; k < files; ++k) {
    MemoryStream stream;
    for (int i = 0; i < records; ++i) WriteResult(stream, bench::Finding(k, i));
    FILE* f = std::fopen((folder / (bench::ComputerName(k) + ".zvd")).c_str(), "wb");
    std::fwrite(stream.Bytes().data(), 1, stream.Bytes().size(), f);
    std::fclose(f);
  }
}

// Runs phase in a child process; it returns its row count, the child adds time and memory.
Figures InChild(const std::function<long long()>& phase) {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return {};
  const pid_t pid = fork();
  if (pid == 0) {
    close(pipeFds[0]);
    const auto start = std::chrono::steady_clock::now();
    Figures figures;
    figures.rows = phase();
    figures.seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    figures.maxRssKb = usage.ru_maxrss;
    if (write(pipeFds[1], &figures, sizeof figures) != sizeof figures) _exit(2);
    _exit(0);
  }
  close(pipeFds[1]);
  Figures figures;
  if (read(pipeFds[0], &figures, sizeof figures) != sizeof figures) figures = {};
  close(pipeFds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  return figures;
}

long long Merge(const fs::path& base) {
  fs::current_path(base);  // Results.db by relative name, as the program opens it
  Windows1252Codec codec;
  Database db("Results.db", codec);
  TTable resultsTbl(db);
  TQuery query1(db);
  NoProgress progress;
  bench::PosixFileSystem files;
  ResultsMerge(files, resultsTbl, query1, progress).FormShow(base.string());
  sqlite3_stmt* count = nullptr;
  sqlite3_prepare_v2(db.Handle(), "SELECT count(*) FROM Results", -1, &count, nullptr);
  sqlite3_step(count);
  const long long rows = sqlite3_column_int64(count, 0);
  sqlite3_finalize(count);
  return rows;
}

long long Reference(const fs::path& base, int files, int records) {
  fs::current_path(base);
  Windows1252Codec codec;
  Database db("Results.db", codec);  // the same connection settings as the merge's
  return bench::InsertReferenceRows(db.Handle(), files, records);
}

void Print(const char* what, const Figures& f) {
  std::printf("%-34s %9.2f s %10lld rows %12.0f rows/s  peak %7.1f MB\n", what, f.seconds, f.rows,
              f.seconds > 0 ? static_cast<double>(f.rows) / f.seconds : 0.0, f.maxRssKb / 1024.0);
}

}  // namespace

int main(int argc, char** argv) {
  const int files = argc > 1 ? std::atoi(argv[1]) : 10000;
  const int records = argc > 2 ? std::atoi(argv[2]) : 300;
  const fs::path work = argc > 3 ? fs::path(argv[3]) : fs::temp_directory_path() / "vt-merge-bench";
  fs::remove_all(work);
  const int fewFiles = std::max(1, files / 10);
  std::printf("merge benchmark: %d files x %d findings (and %d files for the memory check)\n",
              files, records, fewFiles);

  for (const char* name : {"few", "many", "reference"}) {
    fs::create_directories(work / name);
    MakeEmptyTable(work / name / "Results.db");
  }
  MakeResultsFiles(work / "few" / "zvd", fewFiles, records);
  MakeResultsFiles(work / "many" / "zvd", files, records);
  std::printf("results files written\n");

  const Figures few = InChild([&] { return Merge(work / "few"); });
  const Figures many = InChild([&] { return Merge(work / "many"); });
  const Figures reference = InChild([&] { return Reference(work / "reference", files, records); });

  Print("merge, few files", few);
  Print("merge, all files", many);
  Print("reference: one INSERT, one commit", reference);
  const double mergeRate = many.rows / many.seconds;
  const double referenceRate = reference.rows / reference.seconds;
  std::printf("ratio merge / reference rows/s: %.2f (target >= 0.5)\n", mergeRate / referenceRate);
  std::printf("peak memory, all files / few files: %.2f (target: no growth, about 1)\n",
              static_cast<double>(many.maxRssKb) / static_cast<double>(few.maxRssKb));
  const bool allMerged = many.rows == static_cast<long long>(files) * records &&
                         fs::is_empty(work / "many" / "zvd");
  std::printf("all rows merged and all files deleted: %s\n", allMerged ? "yes" : "NO");
  fs::remove_all(work);
  return allMerged ? 0 : 1;
}
