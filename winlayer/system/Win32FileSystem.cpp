/*
 * Each method hands its call to one Win32 function or to a helper, with no state of its own. ANSI
 * paths go to the "A" functions and DirectorySearch; the UTF-8 forms go to the wide functions on
 * the extended-length path.
 */
#include "winlayer/system/Win32FileSystem.h"

#include <windows.h>

#include "winlayer/system/DirectorySearch.h"
#include "winlayer/system/FileStream.h"
#include "winlayer/system/LongPath.h"
#include "winlayer/system/TextFiles.h"
#include "winlayer/system/WideDirectorySearch.h"

std::unique_ptr<DirectoryListing> Win32FileSystem::FindFirst(const std::string& pattern,
                                                             int attrMask, TSearchRec& entry) {
  return DirectorySearch::FindFirst(pattern, attrMask, entry);
}

std::unique_ptr<DirectoryListing> Win32FileSystem::FindFirstUtf8(const std::string& pattern,
                                                                 int attrMask, TSearchRec& entry) {
  return WideDirectorySearch::FindFirst(pattern, attrMask, entry);
}

bool Win32FileSystem::FileExists(const std::string& path) {
  if (path.empty()) return false;
  // A folder answers false, as does a path whose attributes cannot be read.
  const DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool Win32FileSystem::FileExistsUtf8(const std::string& path) {
  if (path.empty()) return false;
  const DWORD attributes = GetFileAttributesW(ExtendedLengthPath(path).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

unsigned Win32FileSystem::GetDriveType(const std::string& root) {
  return GetDriveTypeA(root.c_str());
}

bool Win32FileSystem::DeleteFile(const std::string& path) {
  return DeleteFileA(path.c_str()) != 0;
}

std::string Win32FileSystem::GetCurrentDir() {
  // Asked with no buffer, the call gives the size with the terminating zero; the second call gives
  // the length without it, so "C:\a" sizes 5, returns 4, and the resize drops the zero. A folder
  // that grew between the calls, or a failure, leaves the string empty.
  std::string folder(GetCurrentDirectoryA(0, nullptr), '\0');
  const DWORD length = GetCurrentDirectoryA(static_cast<DWORD>(folder.size()), folder.data());
  folder.resize(length < folder.size() ? length : 0);
  return folder;
}

std::unique_ptr<TStream> Win32FileSystem::OpenStream(const std::string& path, FileMode mode) {
  return FileStream::Open(path, mode);
}

int Win32FileSystem::OpenTextInput(const std::string& path, std::unique_ptr<TextInput>& file) {
  // The error starts at 0 and keeps whatever TextFileInput::Open sets.
  int error = 0;
  file = TextFileInput::Open(path, error);
  return error;
}

std::unique_ptr<TextOutput> Win32FileSystem::RewriteText(const std::string& path) {
  return TextFileOutput::Rewrite(path);
}
