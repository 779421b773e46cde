// Conversion between the system's 8-bit ANSI text and UTF-8. The results table stores UTF-8 so
// that any SQLite tool shows accented names right; the programs work in ANSI. One
// implementation runs over the Windows code page functions; native tests use Windows-1252.
#pragma once

#include <string>

class TextCodec {
public:
  virtual ~TextCodec() = default;
  virtual std::string AnsiToUtf8(const std::string& text) const = 0;
  virtual std::string Utf8ToAnsi(const std::string& text) const = 0;
};
