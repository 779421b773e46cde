// The Windows side of the merge benchmark, run under Wine by run-wine.sh:
//
//   merge_reference make <folder> <files> <records>    writes <folder>\zvd\PC-nnnnn.zvd
//   merge_reference insert <folder> <files> <records>  the reference: the same rows inserted
//       into <folder>\Results.db with one prepared statement in one transaction, through a
//       connection with the program's own settings; prints seconds, rows and peak memory
#include <windows.h>
#include <psapi.h>

#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "Findings.h"
#include "ReferenceInsert.h"
#include "common/MemoryStream.h"
#include "common/ResultsFile.h"
#include "db/Database.h"
#include "winlayer/system/AnsiCodec.h"

namespace {

int Make(const std::string& folder, int files, int records) {
  CreateDirectoryA((folder + "\\zvd").c_str(), nullptr);
  for (int k = 0; k < files; ++k) {
    MemoryStream stream;
    for (int i = 0; i < records; ++i) WriteResult(stream, bench::Finding(k, i));
    const std::string path = folder + "\\zvd\\" + bench::ComputerName(k) + ".zvd";
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return 1;
    std::fwrite(stream.Bytes().data(), 1, stream.Bytes().size(), f);
    std::fclose(f);
  }
  return 0;
}

int Insert(const std::string& folder, int files, int records) {
  const auto start = std::chrono::steady_clock::now();
  AnsiCodec codec;
  Database db(folder + "\\Results.db", codec);
  const long long rows = bench::InsertReferenceRows(db.Handle(), files, records);
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  PROCESS_MEMORY_COUNTERS counters{};
  GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
  std::printf("%.3f %lld %.1f\n", seconds, rows, counters.PeakWorkingSetSize / 1048576.0);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: merge_reference make|insert <folder> <files> <records>\n");
    return 2;
  }
  const std::string mode = argv[1];
  const int files = std::atoi(argv[3]);
  const int records = std::atoi(argv[4]);
  if (mode == "make") return Make(argv[2], files, records);
  if (mode == "insert") return Insert(argv[2], files, records);
  return 2;
}
