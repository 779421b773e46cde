// Benchmark of the scanner's drive search against the file system's own enumeration, under
// Wine with one fixed drive that holds a large generated tree (see run.sh).
//
//   drive_search_bench.exe TESTHOST ROOT WORK
//
// TESTHOST: veltrask_testhost.exe; ROOT: the tree's drive root ("T:\"); WORK: a folder for the
// scans' base folders. Each round times a bare walk of ROOT in this process through the wide
// functions that the drive search lists with (FindFirstFileExW / FindNextFileW on the
// extended-length form of each folder's path), and two whole scans over an empty registry
// fixture: with SearchForExe on and off. The drive search's own time is their difference
// (start-up, settings and the results file are in both). Figures are the best of the rounds. The scanner's peak memory is read
// while the test host holds after its scan.
#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "winlayer/system/Handles.h"

namespace {

constexpr int kRounds = 5;
constexpr char kFixtureKey[] = "VeltraskBench\\EmptyRegistry";

struct WalkCount {
  long long entries = 0;
  long long executables = 0;
};

double Now() {
  static const double frequency = [] {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return static_cast<double>(f.QuadPart);
  }();
  LARGE_INTEGER t;
  QueryPerformanceCounter(&t);
  return static_cast<double>(t.QuadPart) / frequency;
}

bool EndsInExe(const wchar_t* name) {
  const size_t length = wcslen(name);
  return length >= 3 && (name[length - 3] | 0x20) == L'e' && (name[length - 2] | 0x20) == L'x' &&
         (name[length - 1] | 0x20) == L'e';
}

// The reference: every entry of every folder, depth first, as the drive search lists them.
// path carries the extended-length prefix.
void BareWalk(const std::wstring& path, WalkCount& count) {
  WIN32_FIND_DATAW data;
  FindHandle find(FindFirstFileExW((path + L"*.*").c_str(), FindExInfoBasic, &data,
                                   FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH));
  if (!find) return;
  do {
    ++count.entries;
    if (EndsInExe(data.cFileName))
      ++count.executables;
    else if ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && wcscmp(data.cFileName, L".") &&
             wcscmp(data.cFileName, L".."))
      BareWalk(path + data.cFileName + L"\\", count);
  } while (FindNextFileW(find.Get(), &data));
}

bool WriteText(const std::string& path, const std::string& text) {
  KernelHandle file(CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
  DWORD written = 0;
  return file && WriteFile(file.Get(), text.data(), static_cast<DWORD>(text.size()), &written,
                           nullptr);
}

long long FileSize(const std::string& path) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) return -1;
  return (static_cast<long long>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

struct ScanResult {
  double seconds = 0;
  DWORD exitCode = 0;
  PROCESS_MEMORY_COUNTERS memory = {};
  long long resultsBytes = 0;
};

// One whole scan in base (whose settings file is written by the caller); the host holds after
// its scan until its memory has been read.
ScanResult Scan(const std::string& testHost, const std::string& base) {
  ScanResult result;
  DeleteFileA((base + "\\BENCH.zvd").c_str());
  const std::string holdName = "VeltraskBenchHold";
  KernelHandle hold(CreateEventA(nullptr, TRUE, FALSE, holdName.c_str()));
  ResetEvent(hold.Get());
  std::string command = "\"" + testHost + "\" " + kFixtureKey + " " + holdName;
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION info = {};
  const double start = Now();
  if (!CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, base.c_str(),
                      &startup, &info)) {
    std::printf("cannot start %s: error %lu\n", testHost.c_str(), GetLastError());
    result.exitCode = 255;
    return result;
  }
  KernelHandle process(info.hProcess);
  KernelHandle thread(info.hThread);
  // The results file appears when the scan is done; the host then waits for the event.
  while (FileSize(base + "\\BENCH.zvd") < 0 &&
         WaitForSingleObject(process.Get(), 1) == WAIT_TIMEOUT) {
  }
  result.seconds = Now() - start;
  result.memory.cb = sizeof result.memory;
  GetProcessMemoryInfo(process.Get(), &result.memory, sizeof result.memory);
  SetEvent(hold.Get());
  WaitForSingleObject(process.Get(), 60000);
  GetExitCodeProcess(process.Get(), &result.exitCode);
  result.resultsBytes = FileSize(base + "\\BENCH.zvd");
  return result;
}

// A settings file with many EXE names lines, so that the search's name look-ups have work.
std::string Settings(bool searchForExe) {
  std::string text = "[Switches]\r\nSearchForExe=" + std::string(searchForExe ? "1" : "0") +
                     "\r\nStealthMode=1\r\n[EXE names]\r\n";
  for (int i = 0; i < 2000; ++i)
    text += "Application" + std::to_string(i) + "=prog" + std::to_string(i * 7) + ".exe\r\n";
  return text;
}

bool MakeFixture() {
  HKEY key = nullptr;
  RegDeleteTreeA(HKEY_CURRENT_USER, kFixtureKey);
  if (RegCreateKeyExA(HKEY_CURRENT_USER, kFixtureKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                      &key, nullptr) != ERROR_SUCCESS)
    return false;
  RegKey fixture(key);
  const char name[] = "BENCH";
  HKEY nameKey = nullptr;
  RegCreateKeyExA(key, "SYSTEM\\CurrentControlSet\\Control\\ComputerName\\ComputerName", 0,
                  nullptr, 0, KEY_ALL_ACCESS, nullptr, &nameKey, nullptr);
  RegKey computerName(nameKey);
  return RegSetValueExA(nameKey, "ComputerName", 0, REG_SZ, reinterpret_cast<const BYTE*>(name),
                        sizeof name) == ERROR_SUCCESS;
}

double Mib(SIZE_T bytes) { return static_cast<double>(bytes) / (1024.0 * 1024.0); }

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::printf("usage: drive_search_bench TESTHOST ROOT WORK\n");
    return 2;
  }
  const std::string testHost = argv[1];
  const std::string root = argv[2];
  const std::wstring wideRoot = L"\\\\?\\" + std::wstring(root.begin(), root.end());
  const std::string work = argv[3];
  const std::string baseOn = work + "\\search-on";
  const std::string baseOff = work + "\\search-off";
  CreateDirectoryA(work.c_str(), nullptr);
  CreateDirectoryA(baseOn.c_str(), nullptr);
  CreateDirectoryA(baseOff.c_str(), nullptr);
  if (!MakeFixture() || !WriteText(baseOn + "\\VELTRASK.INI", Settings(true)) ||
      !WriteText(baseOff + "\\VELTRASK.INI", Settings(false))) {
    std::printf("cannot make the fixture\n");
    return 1;
  }

  WalkCount warm;
  BareWalk(wideRoot, warm);  // the first walk fills the file system caches
  double bare = 1e30, on = 1e30, off = 1e30;
  WalkCount count;
  ScanResult lastOn, lastOff;
  for (int round = 0; round < kRounds; ++round) {
    count = WalkCount{};
    const double start = Now();
    BareWalk(wideRoot, count);
    bare = std::min(bare, Now() - start);
    lastOff = Scan(testHost, baseOff);
    off = std::min(off, lastOff.seconds);
    lastOn = Scan(testHost, baseOn);
    on = std::min(on, lastOn.seconds);
    if (lastOn.exitCode != 0 || lastOff.exitCode != 0) {
      std::printf("a scan failed: exit codes %lu (on), %lu (off)\n", lastOn.exitCode,
                  lastOff.exitCode);
      return 1;
    }
  }
  RegDeleteTreeA(HKEY_CURRENT_USER, "VeltraskBench");

  const double search = std::max(on - off, 1e-9);
  const double entries = static_cast<double>(count.entries);
  std::printf("tree: %lld entries (with . and ..), %lld executables\n", count.entries,
              count.executables);
  std::printf("bare FindFirstFileExW walk: %8.3f s  %10.0f entries/s\n", bare, entries / bare);
  std::printf("scan, SearchForExe off:    %8.3f s\n", off);
  std::printf("scan, SearchForExe on:     %8.3f s\n", on);
  std::printf("SearchFixedDrives (on-off): %7.3f s  %10.0f entries/s\n", search, entries / search);
  std::printf("ratio search / bare walk:  %8.3f  (target <= 1.15)\n", search / bare);
  std::printf("results file: %lld bytes (on), %lld bytes (off)\n", lastOn.resultsBytes,
              lastOff.resultsBytes);
  std::printf("scanner peak working set: %.1f MiB (on), %.1f MiB (off)\n",
              Mib(lastOn.memory.PeakWorkingSetSize), Mib(lastOff.memory.PeakWorkingSetSize));
  std::printf("scanner peak pagefile usage: %.1f MiB (on), %.1f MiB (off)\n",
              Mib(lastOn.memory.PeakPagefileUsage), Mib(lastOff.memory.PeakPagefileUsage));
  return 0;
}
