// A file stream over CreateFileA: the results files' TFileStream. It owns its file handle and
// closes it when destroyed. Every mode opens the file without sharing, so no other program can
// open it while the stream lives. Read and Write never raise: a failed call moves 0 bytes.
#pragma once

#include <windows.h>

#include <memory>
#include <string>

#include "ports/FileSystem.h"
#include "ports/Stream.h"
#include "winlayer/system/Handles.h"

class FileStream : public TStream {
public:
  // Create: CREATE_ALWAYS (an existing file is replaced by an empty one), read and write.
  // CreateNew: CREATE_NEW; null when a file of that name exists (ERROR_FILE_EXISTS).
  // OpenRead: OPEN_EXISTING, reading; the handle also carries the right to delete the file
  // when the file system grants it, for DeleteOnClose.
  // Raises EFCreateError "Cannot create file %s" / EFOpenError "Cannot open file %s".
  static std::unique_ptr<FileStream> Open(const std::string& path, FileMode mode);

  int32_t Read(void* buffer, int32_t count) override;
  int32_t Write(const void* buffer, int32_t count) override;
  int64_t Position() override;
  int64_t Size() override;
  // Marks the file for deletion through this stream's own handle: it disappears when the
  // stream is destroyed, and nobody can open it in between. False (the file stays) when it
  // cannot be deleted: read-only, no right to delete, or opened without that right.
  bool DeleteOnClose() override;

private:
  explicit FileStream(KernelHandle file) : file_(std::move(file)) {}
  KernelHandle file_;
};
