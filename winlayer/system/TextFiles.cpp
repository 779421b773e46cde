/*
 * Reads text files by lines through a 64 KiB block buffer and writes them through a 1 MiB buffer;
 * system failures become EInOutError with the system's error number. Input refills only when its
 * position reaches the buffer's end. Output flushes before an append would overflow the buffer, at
 * Close, and when the object is destroyed.
 */
#include "winlayer/system/TextFiles.h"

#include "ports/Exceptions.h"

namespace {

[[noreturn]] void RaiseLastError() {
  const DWORD error = GetLastError();
  // A write that moved fewer bytes without an error number: the disk is full.
  throw EInOutError(error != 0 ? static_cast<int>(error) : ERROR_DISK_FULL);
}

}  // namespace

std::unique_ptr<TextFileInput> TextFileInput::Open(const std::string& path, int& error) {
  KernelHandle file(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) {
    error = static_cast<int>(GetLastError());
    return nullptr;
  }
  error = 0;
  return std::unique_ptr<TextFileInput>(new TextFileInput(std::move(file)));
}

int TextFileInput::Next(bool peek) {
  // The buffer is used up: refill it, unless an empty read has already marked the end.
  if (at_ == buffer_.size()) {
    if (ended_) return -1;
    buffer_.resize(65536);
    DWORD got = 0;
    SetLastError(0);
    if (!ReadFile(file_.Get(), buffer_.data(), static_cast<DWORD>(buffer_.size()), &got, nullptr))
      RaiseLastError();
    buffer_.resize(got);
    at_ = 0;
    if (got == 0) {
      ended_ = true;
      return -1;
    }
  }
  const int byte = static_cast<unsigned char>(buffer_[at_]);
  if (!peek) ++at_;
  return byte;
}

std::string TextFileInput::ReadLine() {
  std::string line;
  for (;;) {
    const int byte = Next(true);
    if (byte < 0 || byte == 0x1A) return line;  // the end-of-file mark stays unread
    Next();
    // CR ends the line and a following LF is consumed, so CR LF counts as one break, while a lone
    // LF stays in the line.
    if (byte == '\r') {
      if (Next(true) == '\n') Next();
      return line;
    }
    line.push_back(static_cast<char>(byte));
  }
}

void TextFileInput::Close() {
  if (file_ && !CloseHandle(file_.Release())) RaiseLastError();
}

std::unique_ptr<TextFileOutput> TextFileOutput::Rewrite(const std::string& path) {
  KernelHandle file(CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) RaiseLastError();
  return std::unique_ptr<TextFileOutput>(new TextFileOutput(std::move(file)));
}

TextFileOutput::~TextFileOutput() {
  // An output dropped without Close (a failure elsewhere) still keeps what was written.
  try {
    Flush();
  } catch (const EInOutError&) {
  }
}

void TextFileOutput::Write(const char* data, size_t size) {
  if (!file_) throw EInOutError(6);  // ERROR_INVALID_HANDLE: written after Close
  // Example: 900 KiB already buffered plus a 200 KiB write is more than 1 MiB, so the 900 KiB goes
  // out first and the 200 KiB is then buffered.
  if (buffer_.size() + size > kBufferBytes) Flush();
  // A write of a whole buffer or more is sent at once, after the bytes buffered before it.
  if (size >= kBufferBytes) {
    buffer_.assign(data, size);
    Flush();
    return;
  }
  buffer_.append(data, size);
}

void TextFileOutput::Flush() {
  size_t at = 0;
  while (at < buffer_.size()) {
    DWORD written = 0;
    SetLastError(0);
    const DWORD chunk = static_cast<DWORD>(std::min<size_t>(buffer_.size() - at, 1u << 30));
    if (!WriteFile(file_.Get(), buffer_.data() + at, chunk, &written, nullptr) || written == 0) {
      // The bytes already written are dropped, so a later Flush, such as the destructor's, resumes
      // with the rest.
      buffer_.erase(0, at);
      RaiseLastError();
    }
    at += written;
  }
  buffer_.clear();
}

void TextFileOutput::Close() {
  if (!file_) return;
  Flush();
  if (!CloseHandle(file_.Release())) RaiseLastError();
}
