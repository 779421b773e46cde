#include "winlayer/system/FileStream.h"

#include "ports/Exceptions.h"

namespace {

HANDLE CreateFor(const std::string& path, FileMode mode) {
  switch (mode) {
    case FileMode::Create:
      return CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
    case FileMode::CreateNew:
      return CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
    case FileMode::OpenRead: {
      // With DELETE access when it is granted, so that the merge can remove the file through
      // this handle; without it the file still opens for reading, as it must.
      HANDLE file = CreateFileA(path.c_str(), GENERIC_READ | DELETE, 0, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
      if (file == INVALID_HANDLE_VALUE && GetLastError() == ERROR_ACCESS_DENIED)
        file = CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
      return file;
    }
  }
  return INVALID_HANDLE_VALUE;
}

}  // namespace

std::unique_ptr<FileStream> FileStream::Open(const std::string& path, FileMode mode) {
  KernelHandle file(CreateFor(path, mode));
  if (!file) {
    if (mode == FileMode::OpenRead) throw EFOpenError("Cannot open file " + path);
    if (mode == FileMode::CreateNew && GetLastError() == ERROR_FILE_EXISTS) return nullptr;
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

bool FileStream::DeleteOnClose() {
  // https://learn.microsoft.com/windows/win32/api/fileapi/nf-fileapi-setfileinformationbyhandle
  // Its one member, DeleteFile, is renamed by a macro of <windows.h>: set it by position.
  FILE_DISPOSITION_INFO disposition = {TRUE};
  return SetFileInformationByHandle(file_.Get(), FileDispositionInfo, &disposition,
                                    sizeof disposition) != 0;
}
