/*
 * Provides file and folder helpers for the Wine tests. Creating, writing, reading and checking go
 * through the ANSI API. EmptyFolder and RemoveTree convert to extended-length wide paths and
 * recurse through two helpers that call each other, removing folder links as links without
 * entering them. The Utf8 variants take UTF-8 paths and use that wide form too.
 */
#include "tests/wine/harness/Files.h"

#include "tests/wine/harness/FolderLink.h"
#include "winlayer/system/Handles.h"
#include "winlayer/system/LongPath.h"
#include "winlayer/system/WideText.h"

namespace wt {

namespace {

DWORD AttributesOf(const std::string& path) { return GetFileAttributesA(path.c_str()); }

// Trees are removed through the wide functions with the extended-length prefix, so that names
// in any script and paths of any length go too; the wide paths below carry the prefix.
std::wstring LongForm(const std::string& ansiPath) {
  // The ANSI path is converted through UTF-16 to UTF-8, the form the Utf8 functions also hand to
  // ExtendedLengthPath.
  std::string path = FromWide(CP_UTF8, ToWide(CP_ACP, ansiPath));
  if (path.size() == 2 && path[1] == ':') path += "\\";  // "D:" is the drive's root here
  return ExtendedLengthPath(path);
}

// Avoids a doubled backslash when the folder already ends in one, as a drive root does.
std::wstring Child(const std::wstring& folder, const std::wstring& name) {
  return folder.back() == L'\\' ? folder + name : folder + L"\\" + name;
}

// The ANSI path of a folder link, which the tests name in ASCII.
std::string LinkPath(const std::wstring& longPath) {
  // Drops the four-character extended-length prefix before converting back to the ANSI code page.
  return FromWide(CP_ACP, longPath.substr(4));
}

// Declared ahead because RemoveLongTree and EmptyLongFolder recurse into each other.
bool RemoveLongTree(const std::wstring& path);

bool EmptyLongFolder(const std::wstring& folder) {
  WIN32_FIND_DATAW data;
  FindHandle find(FindFirstFileW(Child(folder, L"*").c_str(), &data));
  if (!find) {  // a folder that exists lists at least "."
    const DWORD attributes = GetFileAttributesW(folder.c_str());
    return attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY);
  }
  bool ok = true;
  do {
    const std::wstring name = data.cFileName;
    if (name == L"." || name == L"..") continue;
    const std::wstring child = Child(folder, name);
    // A folder link left by a test: removed itself, never emptied through (it may lead back up).
    if (data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) {
      ok = RemoveFolderLink(LinkPath(child)) && ok;
      continue;
    }
    // Putting the call before && ok makes every entry be tried even after a failure.
    ok = RemoveLongTree(child) && ok;
  } while (FindNextFileW(find.Get(), &data));
  return ok;
}

// A missing path counts as removed. Attributes are reset first so read-only entries can go.
// RemoveDirectoryW fails while anything remains, so it alone decides the result.
bool RemoveLongTree(const std::wstring& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return true;
  if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) return RemoveFolderLink(LinkPath(path));
  SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
  if (!(attributes & FILE_ATTRIBUTE_DIRECTORY)) return DeleteFileW(path.c_str()) != 0;
  EmptyLongFolder(path);
  return RemoveDirectoryW(path.c_str()) != 0;
}

}  // namespace

// Parents are made first. The check slash > 2 stops at the drive root: C:\a\b makes C:\a, whose
// slash at index 2 ends the recursion. The function is still true if the folder appeared
// meanwhile.
bool MakeFolders(const std::string& path) {
  if (path.empty() || FolderExists(path)) return true;
  const auto slash = path.find_last_of('\\');
  if (slash != std::string::npos && slash > 2) MakeFolders(path.substr(0, slash));
  return CreateDirectoryA(path.c_str(), nullptr) || FolderExists(path);
}

bool EmptyFolder(const std::string& path) { return EmptyLongFolder(LongForm(path)); }

bool RemoveTree(const std::string& path) { return RemoveLongTree(LongForm(path)); }

bool WriteFile(const std::string& path, const std::string& bytes) {
  const auto slash = path.find_last_of('\\');
  if (slash != std::string::npos) MakeFolders(path.substr(0, slash));
  // Clearing a read-only attribute lets CREATE_ALWAYS replace the file. The function is false on a
  // failed open or a short write.
  SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
  KernelHandle file(CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return false;
  DWORD written = 0;
  return ::WriteFile(file.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written,
                     nullptr) &&
         written == bytes.size();
}

// Read and write sharing lets a file open for writing elsewhere be read. A missing file and an
// empty one both give "".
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

// Unlike MakeFolders, an existing non-folder gives false.
bool MakeFoldersUtf8(const std::string& path) {
  const std::wstring folder = ExtendedLengthPath(path);
  const DWORD attributes = GetFileAttributesW(folder.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES) return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  const auto slash = path.find_last_of('\\');
  if (slash != std::string::npos && slash > 2) MakeFoldersUtf8(path.substr(0, slash));
  return CreateDirectoryW(folder.c_str(), nullptr) != 0;
}

bool WriteFileUtf8(const std::string& path, const std::string& bytes) {
  const auto slash = path.find_last_of('\\');
  if (slash != std::string::npos) MakeFoldersUtf8(path.substr(0, slash));
  KernelHandle file(CreateFileW(ExtendedLengthPath(path).c_str(), GENERIC_WRITE, 0, nullptr,
                                CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return false;
  DWORD written = 0;
  return ::WriteFile(file.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written,
                     nullptr) &&
         written == bytes.size();
}

// GetFileAttributesA gives INVALID_FILE_ATTRIBUTES for a missing path, and the directory bit then
// separates files from folders.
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
