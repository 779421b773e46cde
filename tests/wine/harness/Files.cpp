#include "tests/wine/harness/Files.h"

#include "tests/wine/harness/FolderLink.h"
#include "winlayer/system/Handles.h"

namespace wt {

namespace {

DWORD AttributesOf(const std::string& path) { return GetFileAttributesA(path.c_str()); }

}  // namespace

bool MakeFolders(const std::string& path) {
  if (path.empty() || FolderExists(path)) return true;
  const auto slash = path.find_last_of('\\');
  if (slash != std::string::npos && slash > 2) MakeFolders(path.substr(0, slash));
  return CreateDirectoryA(path.c_str(), nullptr) || FolderExists(path);
}

bool EmptyFolder(const std::string& path) {
  WIN32_FIND_DATAA data;
  FindHandle find(FindFirstFileA((path + "\\*").c_str(), &data));
  if (!find) return !FolderExists(path);  // a folder that exists lists at least "."
  bool ok = true;
  do {
    const std::string name = data.cFileName;
    if (name == "." || name == "..") continue;
    const std::string child = path + "\\" + name;
    // A folder link left by a test: removed itself, never emptied through (it may lead back up).
    if (data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) {
      ok = RemoveFolderLink(child) && ok;
      continue;
    }
    SetFileAttributesA(child.c_str(), FILE_ATTRIBUTE_NORMAL);
    if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
      ok = RemoveTree(child) && ok;
    else
      ok = DeleteFileA(child.c_str()) && ok;
  } while (FindNextFileA(find.Get(), &data));
  return ok;
}

bool RemoveTree(const std::string& path) {
  const DWORD attributes = AttributesOf(path);
  if (attributes == INVALID_FILE_ATTRIBUTES) return true;
  if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) return RemoveFolderLink(path);
  SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
  if (!(attributes & FILE_ATTRIBUTE_DIRECTORY)) return DeleteFileA(path.c_str()) != 0;
  EmptyFolder(path);
  return RemoveDirectoryA(path.c_str()) != 0;
}

bool WriteFile(const std::string& path, const std::string& bytes) {
  const auto slash = path.find_last_of('\\');
  if (slash != std::string::npos) MakeFolders(path.substr(0, slash));
  SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
  KernelHandle file(CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return false;
  DWORD written = 0;
  return ::WriteFile(file.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written,
                     nullptr) &&
         written == bytes.size();
}

std::string ReadFile(const std::string& path) {
  KernelHandle file(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return "";
  std::string bytes;
  char buffer[65536];
  DWORD got = 0;
  while (::ReadFile(file.Get(), buffer, sizeof buffer, &got, nullptr) && got > 0)
    bytes.append(buffer, got);
  return bytes;
}

bool FileExists(const std::string& path) {
  const DWORD attributes = AttributesOf(path);
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool FolderExists(const std::string& path) {
  const DWORD attributes = AttributesOf(path);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool SetAttributes(const std::string& path, DWORD attributes) {
  return SetFileAttributesA(path.c_str(), attributes) != 0;
}

}  // namespace wt
