// Benchmark of the data grid over the results table: the time from the process's start to the
// grid ready (table open, window created, first screenful painted) and the peak memory, with
// 10,000 rows (the reference) and with 1,000,000 rows; target: the second at most 1.5 times
// the first. Runs under Wine:
//
//   wine grid_bench.exe [folder]     makes <folder>\rows10000\Results.db and
//                                    <folder>\rows1000000\Results.db when missing, then starts
//                                    itself once per run and size and prints the figures
//   wine grid_bench.exe run <db>     one measured start (used by the above)
//
// Each measured start is a process of its own, so its peak memory is its own.
#include <windows.h>
#include <psapi.h>

#include <sqlite3.h>

#include "db/Database.h"
#include "db/Table.h"
#include "db/Windows1252Codec.h"
#include "winlayer/grid/DBGrid.h"
#include "winlayer/grid/source/ResultsGridSource.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// Five runs per size, so that after sorting, index kRuns / 2 = 2 is the median of the five.
constexpr int kRuns = 5;

// Both times are FILETIME counts of 100 ns ticks in the same UTC base, so their difference divided
// by 10,000 is milliseconds: 1,234,567 ticks give 123.5 ms. The figure includes the loader's work
// before main.
double MillisecondsSinceProcessStart() {
  FILETIME created, exited, kernel, user, now;
  GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
  GetSystemTimePreciseAsFileTime(&now);
  auto ticks = [](const FILETIME& t) {
    return (static_cast<unsigned long long>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
  };
  return static_cast<double>(ticks(now) - ticks(created)) / 10000.0;
}

// An existing file at path counts as done and is reused unchecked. Otherwise one recursive CTE
// makes rows 1..rows in a single statement; row 5, for instance, becomes PC5, Maker5,
// Application5, 1.5, its path and Verification 0 (i % 4 - 1 ranges over -1..2).
bool MakeDb(const std::string& path, long long rows) {
  if (GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES) return true;
  sqlite3* db = nullptr;
  if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) return false;
  const std::string sql =
      "CREATE TABLE Results (UserName VARCHAR(16), AppMaker VARCHAR(32), AppName VARCHAR(32), "
      "Version VARCHAR(6), AppPath VARCHAR(255), Verification SMALLINT);"
      "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
      std::to_string(rows) +
      ") INSERT INTO Results SELECT 'PC' || (i % 97), 'Maker' || (i % 31), 'Application' || i, "
      "'1.' || (i % 10), 'C:\\Program Files\\Application' || i || '\\app.exe', i % 4 - 1 FROM n;";
  // sqlite3_exec runs the CREATE and the INSERT in turn and returns the first error. The handle is
  // closed on both paths.
  const bool ok = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
  sqlite3_close(db);
  return ok;
}

// One measured start: open the table, show the grid over it, paint the first screen.
int RunOnce(const std::string& dbPath) {
  // Taken before the table opens, so ready - entered is the program's own share and ready alone
  // also counts the process start.
  const double entered = MillisecondsSinceProcessStart();
  Windows1252Codec codec;
  Database database(dbPath, codec);
  TTable table(database);
  table.Open();
  ResultsGridSource source(table);

  WNDCLASSA wc{};
  wc.lpfnWndProc = DefWindowProcA;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = "VtGridBenchHost";
  RegisterClassA(&wc);
  // The host is a plain DefWindowProcA window at a fixed 760 x 500, so every size paints the same
  // screenful.
  HWND host = CreateWindowExA(0, wc.lpszClassName, "Grid Bench", WS_OVERLAPPEDWINDOW, 0, 0, 760,
                              500, nullptr, nullptr, wc.hInstance, nullptr);
  RECT client;
  GetClientRect(host, &client);
  TDBGrid grid;
  // The grid fills the host's client rectangle.
  grid.Create(host, 1, client);
  grid.SetDataSource(&source);
  grid.SetColumns({{"UserName", "UserName", 0}, {"AppMaker", "AppMaker", 64},
                   {"AppName", "AppName", 64}, {"Version", "Version", 64},
                   {"Verification", "Verification", 64}, {"AppPath", "AppPath", 64}});
  ShowWindow(host, SW_SHOW);
  UpdateWindow(host);
  MSG message;
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
  const double ready = MillisecondsSinceProcessStart();

  PROCESS_MEMORY_COUNTERS memory{};
  memory.cb = sizeof memory;
  GetProcessMemoryInfo(GetCurrentProcess(), &memory, sizeof memory);
  // Four space-separated numbers, in the order MeasureOnce's sscanf expects: start-to-ready ms,
  // in-program ms, peak working set bytes, peak pagefile bytes.
  std::printf("%.1f %.1f %llu %llu\n", ready, ready - entered,
              static_cast<unsigned long long>(memory.PeakWorkingSetSize),
              static_cast<unsigned long long>(memory.PeakPagefileUsage));
  DestroyWindow(host);
  // Exit code 0 only when the grid stands on bookmark 1; MeasureOnce treats any other code as a
  // failed run.
  return grid.CurrentBookmark() == 1 ? 0 : 2;
}

struct Figures {
  double startToReady = 0, inProcess = 0;  // medians, ms
  double peakWorkingSet = 0, peakPrivate = 0;  // maxima, MiB
};

// Starts this program with "run <db>" and reads the line it prints.
bool MeasureOnce(const std::string& dbPath, double out[4]) {
  char self[MAX_PATH];
  GetModuleFileNameA(nullptr, self, MAX_PATH);
  std::string command = "\"" + std::string(self) + "\" run \"" + dbPath + "\"";
  // The pipe is inheritable, then its read end is made non-inheritable, so the child receives only
  // the write end as its stdout.
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  HANDLE readEnd, writeEnd;
  if (!CreatePipe(&readEnd, &writeEnd, &inherit, 0)) return false;
  SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
  STARTUPINFOA si{};
  si.cb = sizeof si;
  si.dwFlags = STARTF_USESTDHANDLES;
  si.hStdOutput = writeEnd;
  si.hStdError = GetStdHandle(STD_ERROR_HANDLE);
  PROCESS_INFORMATION pi{};
  const BOOL started = CreateProcessA(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr,
                                      nullptr, &si, &pi);
  // The parent's copy of the write end must close here, or ReadFile below would never see the end
  // of the stream and would block after the child exits.
  CloseHandle(writeEnd);
  if (!started) {
    CloseHandle(readEnd);
    return false;
  }
  std::string text;
  char buffer[256];
  DWORD got;
  while (ReadFile(readEnd, buffer, sizeof buffer, &got, nullptr) && got > 0) text.append(buffer, got);
  WaitForSingleObject(pi.hProcess, INFINITE);
  DWORD code = 1;
  GetExitCodeProcess(pi.hProcess, &code);
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
  CloseHandle(readEnd);
  unsigned long long workingSet = 0, privateBytes = 0;
  // A non-zero exit code or fewer than four parsed fields fails the run; out may then be partly
  // written.
  if (code != 0 || std::sscanf(text.c_str(), "%lf %lf %llu %llu", &out[0], &out[1], &workingSet,
                               &privateBytes) != 4)
    return false;
  // Bytes to MiB: 52,428,800 bytes give 50.0.
  out[2] = static_cast<double>(workingSet) / (1024.0 * 1024.0);
  out[3] = static_cast<double>(privateBytes) / (1024.0 * 1024.0);
  return true;
}

// Times become medians of the runs, memory the maxima; the first failed run ends the measurement.
// The maxima rely on figures starting at zero.
bool Measure(const std::string& dbPath, Figures& figures) {
  std::vector<double> start, inside;
  for (int run = 0; run < kRuns; ++run) {
    double one[4];
    if (!MeasureOnce(dbPath, one)) return false;
    start.push_back(one[0]);
    inside.push_back(one[1]);
    figures.peakWorkingSet = std::max(figures.peakWorkingSet, one[2]);
    figures.peakPrivate = std::max(figures.peakPrivate, one[3]);
  }
  std::sort(start.begin(), start.end());
  std::sort(inside.begin(), inside.end());
  figures.startToReady = start[kRuns / 2];
  figures.inProcess = inside[kRuns / 2];
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  // The child mode that MeasureOnce starts: exactly "run <db>".
  if (argc == 3 && std::string(argv[1]) == "run") return RunOnce(argv[2]);

  const std::string folder = argc > 1 ? argv[1] : ".";
  const long long sizes[2] = {10'000, 1'000'000};
  Figures figures[2];
  for (int i = 0; i < 2; ++i) {
    const std::string sub = folder + "\\rows" + std::to_string(sizes[i]);
    // A failure because the folder already exists is ignored; MakeDb then reuses its database.
    CreateDirectoryA(sub.c_str(), nullptr);
    const std::string db = sub + "\\Results.db";
    if (!MakeDb(db, sizes[i]) || !Measure(db, figures[i])) {
      std::fprintf(stderr, "grid_bench: the run with %lld rows failed\n", sizes[i]);
      return 1;
    }
  }
  std::printf("grid ready, median of %d starts   10,000 rows   1,000,000 rows   ratio (target <= 1.5)\n", kRuns);
  // Each line ends with the 1,000,000-row figure over the 10,000-row one, e.g. 150 ms over 120 ms
  // prints 1.25.
  auto line = [&](const char* name, double a, double b, const char* unit) {
    std::printf("%-34s %9.1f %s %12.1f %s %10.2f\n", name, a, unit, b, unit, b / a);
  };
  line("time from process start", figures[0].startToReady, figures[1].startToReady, "ms ");
  line("  of which in the program", figures[0].inProcess, figures[1].inProcess, "ms ");
  line("peak working set", figures[0].peakWorkingSet, figures[1].peakWorkingSet, "MiB");
  line("peak private bytes", figures[0].peakPrivate, figures[1].peakPrivate, "MiB");
  return 0;
}
