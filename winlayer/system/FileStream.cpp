#include "winlayer/system/FileStream.h"

#include "ports/Exceptions.h"

namespace {

HANDLE CreateWithAccess(const std::string& path, DWORD access, DWORD disposition) {
  return CreateFileA(path.c_str(), access, 0, nullptr, disposition, FILE_ATTRIBUTE_NORMAL,
                     nullptr);
}

// With DELETE access when it is granted, so that the file can be removed through this handle;
// without it the file still opens as the mode says.
HANDLE CreateFor(const std::string& path, FileMode mode) {
  const DWORD access = mode == FileMode::OpenRead ? GENERIC_READ : GENERIC_READ | GENERIC_WRITE;
  const DWORD disposition = mode == FileMode::Create      ? CREATE_ALWAYS
                            : mode == FileMode::CreateNew ? CREATE_NEW
                                                          : OPEN_EXISTING;
  HANDLE file = CreateWithAccess(path, access | DELETE, disposition);
  if (file == INVALID_HANDLE_VALUE && GetLastError() == ERROR_ACCESS_DENIED)
    file = CreateWithAccess(path, access, disposition);
  return file;
}

// Whether the folder still lists a file of this name. A file marked for deletion keeps its
// entry until its last handle closes, and meanwhile every open of the name is refused with
// ERROR_ACCESS_DENIED, as if the caller had no rights.
bool FileIsListed(const std::string& path) {
  WIN32_FIND_DATAA data;
  FindHandle find(FindFirstFileA(path.c_str(), &data));
  return find.Valid() && !(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace

std::unique_ptr<FileStream> FileStream::Open(const std::string& path, FileMode mode) {
  KernelHandle file(CreateFor(path, mode));
  if (!file) {
    const DWORD error = GetLastError();
    if (mode == FileMode::OpenRead) throw EFOpenError("Cannot open file " + path);
    if (mode == FileMode::CreateNew &&
        (error == ERROR_FILE_EXISTS || (error == ERROR_ACCESS_DENIED && FileIsListed(path))))
      return nullptr;
    throw EFCreateError("Cannot create file " + path);
  }
  return std::unique_ptr<FileStream>(new FileStream(std::move(file)));
}

int32_t FileStream::Read(void* buffer, int32_t count) {
  DWORD got = 0;
  if (count <= 0 || !ReadFile(file_.Get(), buffer, static_cast<DWORD>(count), &got, nullptr))
    return 0;
  return static_cast<int32_t>(got);
}

int32_t FileStream::Write(const void* buffer, int32_t count) {
  DWORD written = 0;
  if (count <= 0 || !WriteFile(file_.Get(), buffer, static_cast<DWORD>(count), &written, nullptr))
    return 0;
  return static_cast<int32_t>(written);
}

int64_t FileStream::Position() {
  LARGE_INTEGER zero = {};
  LARGE_INTEGER position = {};
  if (!SetFilePointerEx(file_.Get(), zero, &position, FILE_CURRENT)) return 0;
  return position.QuadPart;
}

int64_t FileStream::Size() {
  LARGE_INTEGER size = {};
  if (!GetFileSizeEx(file_.Get(), &size)) return 0;
  return size.QuadPart;
}

bool FileStream::SetDisposition(bool deleteFile) {
  // https://learn.microsoft.com/windows/win32/api/fileapi/nf-fileapi-setfileinformationbyhandle
  // Its one member, DeleteFile, is renamed by a macro of <windows.h>: set it by position.
  FILE_DISPOSITION_INFO disposition = {static_cast<BOOLEAN>(deleteFile ? TRUE : FALSE)};
  return file_ && SetFileInformationByHandle(file_.Get(), FileDispositionInfo, &disposition,
                                             sizeof disposition) != 0;
}

bool FileStream::DeleteOnClose() { return SetDisposition(true); }

bool FileStream::KeepOnClose() { return SetDisposition(false); }

bool FileStream::Flush() { return file_ && FlushFileBuffers(file_.Get()) != 0; }

bool FileStream::Close() { return file_ && CloseHandle(file_.Release()) != 0; }
