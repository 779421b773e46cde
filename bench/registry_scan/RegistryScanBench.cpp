// Benchmark of the scanner's registry walk against a bare enumeration of the same keys through
// the wide functions, under Wine (see run.sh).
//
//   registry_scan_bench TESTHOST WORK [TESTHOST_BEFORE]
//
// TESTHOST: veltrask_testhost.exe; WORK: a folder for the scans' base folders;
// TESTHOST_BEFORE (optional): the test host of an earlier build, timed on the same registry.
// The registry is a generated fixture below HKEY_CURRENT_USER that the test host puts in place
// of HKEY_LOCAL_MACHINE: makers, their applications and version keys, some names outside the
// ANSI code page. Every scan runs with SearchForExe off. A scan of an empty fixture (start-up,
// settings, results file) is subtracted from each scan, leaving the walk and the look-up. The
// bare enumeration opens each key by its whole path and lists its sub-keys, as the walk does,
// once per view. Figures are the best of the rounds.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "winlayer/system/Handles.h"

namespace {

constexpr int kRounds = 5;
constexpr int kMakers = 300;
constexpr int kApplications = 8;
constexpr char kFullKey[] = "VeltraskBench\\Registry";
constexpr char kEmptyKey[] = "VeltraskBench\\EmptyRegistry";

double Now() {
  LARGE_INTEGER frequency, counter;
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&counter);
  return static_cast<double>(counter.QuadPart) / static_cast<double>(frequency.QuadPart);
}

RegKey CreateKey(HKEY parent, const std::wstring& path) {
  HKEY key = nullptr;
  RegCreateKeyExW(parent, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr);
  return RegKey(key);
}

// A fixture with the computer name BENCH; with software, kMakers makers of kApplications
// applications, each with two version keys and a Settings key. Every tenth maker's name holds
// a letter of the code page, one a letter outside it. Returns the number of keys below Software.
int MakeFixture(const char* fixture, bool software) {
  RegDeleteTreeA(HKEY_CURRENT_USER, fixture);
  const std::wstring root = std::wstring(fixture, fixture + strlen(fixture)) + L"\\";
  RegKey computer = CreateKey(
      HKEY_CURRENT_USER, root + L"SYSTEM\\CurrentControlSet\\Control\\ComputerName\\ComputerName");
  const wchar_t name[] = L"BENCH";
  RegSetValueExW(computer.Get(), L"ComputerName", 0, REG_SZ, reinterpret_cast<const BYTE*>(name),
                 sizeof name);
  if (!software) return 0;
  int keys = 0;
  for (int m = 0; m < kMakers; ++m) {
    std::wstring maker = L"Maker" + std::to_wstring(m);
    if (m % 10 == 3) maker += L"\x00e9";
    if (m == 7) maker += L"\x03a9";
    ++keys;
    for (int a = 0; a < kApplications; ++a) {
      const std::wstring application =
          root + L"Software\\" + maker + L"\\App" + std::to_wstring(a);
      for (const wchar_t* sub : {L"1.0", L"2.0", L"Settings"})
        CreateKey(HKEY_CURRENT_USER, application + L"\\" + sub);
      keys += 4;
    }
  }
  return keys;
}

std::vector<std::wstring> SubKeys(const std::wstring& path, REGSAM view) {
  std::vector<std::wstring> names;
  HKEY opened = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ | view, &opened) !=
      ERROR_SUCCESS)
    return names;
  RegKey key(opened);
  DWORD count = 0, longest = 0;
  RegQueryInfoKeyW(opened, nullptr, nullptr, nullptr, &count, &longest, nullptr, nullptr, nullptr,
                   nullptr, nullptr, nullptr);
  std::wstring name(longest + 1, L'\0');
  for (DWORD index = 0; index < count; ++index) {
    DWORD length = static_cast<DWORD>(name.size());
    if (RegEnumKeyExW(opened, index, name.data(), &length, nullptr, nullptr, nullptr, nullptr) ==
        ERROR_SUCCESS)
      names.push_back(name.substr(0, length));
  }
  return names;
}

// The reference: Software, each maker and each application opened by its whole path and
// listed, in one view. Returns the keys opened.
int BareEnumeration(REGSAM view) {
  const std::wstring software = L"VeltraskBench\\Registry\\Software";
  int opened = 1;
  for (const auto& maker : SubKeys(software, view)) {
    ++opened;
    for (const auto& application : SubKeys(software + L"\\" + maker, view)) {
      SubKeys(software + L"\\" + maker + L"\\" + application, view);
      ++opened;
    }
  }
  return opened;
}

// One whole scan over a fixture, run to its end; its time, or a negative one when it failed.
double Scan(const std::string& testHost, const std::string& fixture, const std::string& base) {
  DeleteFileA((base + "\\BENCH.zvd").c_str());
  std::string command = "\"" + testHost + "\" " + fixture;
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION info = {};
  const double start = Now();
  if (!CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, base.c_str(),
                      &startup, &info))
    return -1;
  KernelHandle process(info.hProcess);
  KernelHandle thread(info.hThread);
  WaitForSingleObject(process.Get(), 600000);
  const double seconds = Now() - start;
  DWORD exitCode = 1;
  GetExitCodeProcess(process.Get(), &exitCode);
  return exitCode == 0 ? seconds : -1;
}

// The settings file through the profile functions, as the administration program writes it.
bool WriteSettings(const std::string& base) {
  CreateDirectoryA(base.c_str(), nullptr);
  const std::string ini = base + "\\VELTRASK.INI";
  DeleteFileA(ini.c_str());
  const char* lines[][3] = {{"Switches", "SearchForExe", "0"},
                            {"Switches", "StealthMode", "1"},
                            {"Switches", "UseIgnoreList", "1"},
                            {"Ignore Apps", "Maker5", ""},
                            {"EXE names", "App1", "app1.exe"}};
  for (const auto& [section, key, value] : lines)
    if (!WritePrivateProfileStringA(section, key, value, ini.c_str())) return false;
  return true;
}

struct Timing {
  std::string testHost, base;
  double empty = 1e30, full = 1e30;
  double Walk() const { return std::max(full - empty, 1e-9); }
};

// One round of whole scans: each test host over the empty registry, then each over the full
// one, the hosts' order alternating from round to round so that neither always follows the
// bare enumerations.
bool TimeRound(std::vector<Timing*> hosts, int round) {
  if (round % 2) std::reverse(hosts.begin(), hosts.end());
  for (const char* fixture : {kEmptyKey, kFullKey})
    for (Timing* host : hosts) {
      const double seconds = Scan(host->testHost, fixture, host->base);
      if (seconds < 0) return false;
      double& best = fixture == kEmptyKey ? host->empty : host->full;
      best = std::min(best, seconds);
    }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 && argc != 4) {
    std::printf("usage: registry_scan_bench TESTHOST WORK [TESTHOST_BEFORE]\n");
    return 2;
  }
  const std::string testHost = argv[1];
  const std::string work = argv[2];
  const std::string before = argc == 4 ? argv[3] : "";
  CreateDirectoryA(work.c_str(), nullptr);
  const std::string base = work + "\\registry";
  const std::string baseBefore = work + "\\registry-before";
  MakeFixture(kEmptyKey, false);
  const int keys = MakeFixture(kFullKey, true);
  if (!WriteSettings(base) || !WriteSettings(baseBefore)) {
    std::printf("cannot write the settings\n");
    return 1;
  }

  BareEnumeration(KEY_WOW64_64KEY);  // warms the server's caches
  double bare64 = 1e30, bare32 = 1e30, bareBoth = 1e30;
  int opened = 0;
  Timing after{testHost, base}, earlier{before, baseBefore};
  std::vector<Timing*> hosts{&after};
  if (!before.empty()) hosts.push_back(&earlier);
  for (int round = 0; round < kRounds; ++round) {
    double start = Now();
    opened = BareEnumeration(KEY_WOW64_64KEY);
    bare64 = std::min(bare64, Now() - start);
    start = Now();
    BareEnumeration(KEY_WOW64_32KEY);
    bare32 = std::min(bare32, Now() - start);
    start = Now();
    BareEnumeration(KEY_WOW64_64KEY);
    BareEnumeration(KEY_WOW64_32KEY);
    bareBoth = std::min(bareBoth, Now() - start);
    if (!TimeRound(hosts, round)) {
      std::printf("a scan failed\n");
      return 1;
    }
  }
  RegDeleteTreeA(HKEY_CURRENT_USER, "VeltraskBench");

  std::printf("registry: %d keys below Software, %d of them opened and listed per view\n", keys,
              opened);
  std::printf("bare wide enumeration, 64-bit view: %8.4f s\n", bare64);
  std::printf("bare wide enumeration, 32-bit view: %8.4f s\n", bare32);
  std::printf("bare wide enumeration, both views: %8.4f s\n", bareBoth);
  std::printf("scan, empty registry:              %8.4f s\n", after.empty);
  std::printf("scan, both views:                  %8.4f s  (walk and look-up %.4f s)\n",
              after.full, after.Walk());
  std::printf("ratio scan walk / bare, both views: %7.3f\n", after.Walk() / bareBoth);
  if (!before.empty()) {
    std::printf("before, empty registry:            %8.4f s\n", earlier.empty);
    std::printf("before, 32-bit view only:          %8.4f s  (walk and look-up %.4f s)\n",
                earlier.full, earlier.Walk());
    std::printf("ratio before walk / bare, 32-bit:  %7.3f\n", earlier.Walk() / bare32);
    std::printf("ratio after / before (walk):        %7.3f\n", after.Walk() / earlier.Walk());
  }
  return 0;
}
