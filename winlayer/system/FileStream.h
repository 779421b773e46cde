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
  // CreateNew: CREATE_NEW; null when the name is taken: a file of that name exists
  // (ERROR_FILE_EXISTS), or its entry is still listed while the system refuses the name (a
  // file that another program is writing and has marked for deletion).
  // OpenRead: OPEN_EXISTING, reading.
  // Every mode also asks for the right to delete the file, for DeleteOnClose, and opens
  // without it where the file system does not grant it.
  // Raises EFCreateError "Cannot create file %s" / EFOpenError "Cannot open file %s".
  static std::unique_ptr<FileStream> Open(const std::string& path, FileMode mode);

  int32_t Read(void* buffer, int32_t count) override;
  int32_t Write(const void* buffer, int32_t count) override;
  int64_t Position() override;
  int64_t Size() override;
  // Marks the file for deletion through this stream's own handle: it disappears when the
  // stream is destroyed (or the handle is closed by the system: the program ended, the
  // connection to the server was lost), and nobody can open it in between. False (the file
  // stays) when it cannot be deleted: read-only, no right to delete, or opened without it.
  bool DeleteOnClose() override;
  bool KeepOnClose() override;
  // FlushFileBuffers: the data the system still buffers reaches the disk or the server.
  bool Flush() override;
  bool Close() override;

private:
  explicit FileStream(KernelHandle file) : file_(std::move(file)) {}
  bool SetDisposition(bool deleteFile);
  KernelHandle file_;
};
