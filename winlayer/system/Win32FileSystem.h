// The file system of the ports over Win32 (ANSI functions, wide ones for the UTF-8 paths):
// directory search, file tests, GetDriveTypeA, DeleteFileA, the current directory, file
// streams and text files. It holds no state; each listing, stream and text file it hands out
// owns its own handle.
#pragma once

// <windows.h> first: the port's header then drops its GetDriveType and DeleteFile macros,
// which would rename the port's methods (code of ours calls the "A" functions by full name).
#include <windows.h>

#include "ports/FileSystem.h"

class Win32FileSystem : public FileSystem {
public:
  std::unique_ptr<DirectoryListing> FindFirst(const std::string& pattern, int attrMask,
                                              TSearchRec& entry) override;
  // Through FindFirstFileExW on the extended-length form of the pattern (WideDirectorySearch.h).
  std::unique_ptr<DirectoryListing> FindFirstUtf8(const std::string& pattern, int attrMask,
                                                  TSearchRec& entry) override;
  bool FileExists(const std::string& path) override;
  // Through GetFileAttributesW on the extended-length form of the path (LongPath.h).
  bool FileExistsUtf8(const std::string& path) override;
  unsigned GetDriveType(const std::string& root) override;
  bool DeleteFile(const std::string& path) override;
  std::string GetCurrentDir() override;
  // See FileStream.h: every stream opens without sharing; OpenRead streams can be asked to
  // DeleteOnClose.
  std::unique_ptr<TStream> OpenStream(const std::string& path, FileMode mode) override;
  int OpenTextInput(const std::string& path, std::unique_ptr<TextInput>& file) override;
  std::unique_ptr<TextOutput> RewriteText(const std::string& path) override;
};
