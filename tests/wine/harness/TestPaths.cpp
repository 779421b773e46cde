/*
 * Converts between Linux and DOS paths through Wine's kernel32 exports, each looked up once by
 * name. On that it builds the paths of the programs under test, taken from VT_EXE_ variables, and
 * per-test work folders beside the running executable.
 */
#include "tests/wine/harness/TestPaths.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/wine/harness/Files.h"

namespace wt {

std::string DosPath(const std::string& unixPath) {
  // Wine's own export; every test runs under Wine.
  using ToDos = WCHAR* (*)(const char*);
  // The lookup runs once per process; a null pointer means the export is absent.
  static const auto toDos = reinterpret_cast<ToDos>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32.dll"), "wine_get_dos_file_name")));
  if (toDos == nullptr) return unixPath;  // not under Wine: take the path as it is
  WCHAR* wide = toDos(unixPath.c_str());
  if (wide == nullptr) return "";
  char narrow[4096] = {};
  WideCharToMultiByte(CP_ACP, 0, wide, -1, narrow, sizeof narrow, nullptr, nullptr);
  // The returned string is released with HeapFree on the process heap once it is copied into
  // narrow.
  HeapFree(GetProcessHeap(), 0, wide);
  std::string path = narrow;
  // Paths outside every drive come back as \\?\unix\...: not usable by the programs.
  return path.rfind("\\\\?\\", 0) == 0 ? "" : path;
}

std::string UnixPath(const std::string& dosPath) {
  using ToUnix = char* (CDECL*)(const WCHAR*);
  static const auto toUnix = reinterpret_cast<ToUnix>(reinterpret_cast<void*>(
      GetProcAddress(GetModuleHandleA("kernel32.dll"), "wine_get_unix_file_name")));
  // Unlike DosPath, a missing export gives "" here rather than the input unchanged.
  if (toUnix == nullptr) return "";
  WCHAR wide[4096] = {};
  MultiByteToWideChar(CP_ACP, 0, dosPath.c_str(), -1, wide, 4096);
  char* unixPath = toUnix(wide);
  if (unixPath == nullptr) return "";
  std::string path = unixPath;
  HeapFree(GetProcessHeap(), 0, unixPath);
  return path;
}

std::string ProgramPath(const std::string& name) {
  const char* value = std::getenv(("VT_EXE_" + name).c_str());
  if (value == nullptr || *value == '\0') {
    ADD_FAILURE() << "VT_EXE_" << name << " is not set: name it in vt_wine_test(... PROGRAMS)";
    return "";
  }
  // The Linux path from the environment becomes its DOS form; an empty result means no drive maps
  // it, and the test fails.
  const std::string path = DosPath(value);
  EXPECT_FALSE(path.empty()) << value << " lies on no drive of the test prefix";
  return path;
}

std::string OwnFolder() {
  char path[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string folder = path;
  // Cutting at the last backslash drops the executable's name, e.g. "C:\tests\run.exe" gives
  // "C:\tests".
  return folder.substr(0, folder.find_last_of('\\'));
}

std::string FreshWorkFolder(const std::string& name) {
  const std::string folder = OwnFolder() + "\\work\\" + name;
  // Removing first leaves the folder empty even when an earlier run left files in it.
  RemoveTree(folder);
  MakeFolders(folder);
  return folder;
}

std::string CurrentTestName() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  if (info == nullptr) return "none";
  std::string name = std::string(info->test_suite_name()) + "." + info->name();
  for (char& c : name)
    if (c == '/' || c == '\\' || c == ':' || c == '*' || c == '?') c = '_';
  return name;
}

}  // namespace wt
