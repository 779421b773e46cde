// The run-time library's text files over CreateFileA: input for the marker file, output for
// the marker file and the CSV export. Each owns its file handle. Input reads in blocks and
// splits lines itself; output collects writes in a large buffer and hands it to WriteFile only
// when full or at Close, so an export of many lines costs few system calls.
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "ports/FileSystem.h"
#include "winlayer/system/Handles.h"

class TextFileInput : public TextInput {
public:
  // Opens an existing file for reading (others may read it too); the system's error number
  // comes back in error, and null, when it cannot be opened. Raises nothing.
  static std::unique_ptr<TextFileInput> Open(const std::string& path, int& error);
  // The bytes up to CR or 1A hex or the end; a CR LF pair is passed over after the line. Raises
  // EInOutError when reading fails.
  std::string ReadLine() override;
  void Close() override;

private:
  explicit TextFileInput(KernelHandle file) : file_(std::move(file)) {}
  // Next byte, or -1 at the end of the file; peek leaves it in place.
  int Next(bool peek = false);
  KernelHandle file_;
  std::vector<char> buffer_;
  size_t at_ = 0;
  bool ended_ = false;
};

class TextFileOutput : public TextOutput {
public:
  static constexpr size_t kBufferBytes = 1 << 20;
  // CreateFileA GENERIC_WRITE, FILE_SHARE_READ, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL. Raises
  // EInOutError with the system's error number.
  static std::unique_ptr<TextFileOutput> Rewrite(const std::string& path);
  ~TextFileOutput() override;
  void Write(const char* data, size_t size) override;
  using TextOutput::Write;
  void Close() override;

private:
  explicit TextFileOutput(KernelHandle file) : file_(std::move(file)) { buffer_.reserve(kBufferBytes); }
  void Flush();
  KernelHandle file_;
  std::string buffer_;
};
