// Moving the programs' ANSI text in and out of SQLite's UTF-8 columns. Pure ASCII, by far the
// commonest text, passes without conversion and without allocating.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "ports/TextCodec.h"

inline bool IsAscii(const char* data, size_t size) {
  // Eight bytes at a time: any high bit set means a byte of 0x80 or above.
  size_t i = 0;
  for (; i + 8 <= size; i += 8) {
    uint64_t word;
    std::memcpy(&word, data + i, 8);
    if (word & 0x8080808080808080ull) return false;
  }
  for (; i < size; ++i)
    if (static_cast<unsigned char>(data[i]) >= 0x80) return false;
  return true;
}

// Reads a text column into out (ANSI); returns false for null.
inline bool ReadAnsiColumn(sqlite3_stmt* stmt, int column, const TextCodec& codec,
                           std::string& out) {
  if (sqlite3_column_type(stmt, column) == SQLITE_NULL) {
    out.clear();
    return false;
  }
  const char* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
  const size_t size = static_cast<size_t>(sqlite3_column_bytes(stmt, column));
  if (!text) {
    out.clear();
  } else if (IsAscii(text, size)) {
    out.assign(text, size);
  } else {
    out = codec.Utf8ToAnsi(std::string(text, size));
  }
  return true;
}

// Binds ANSI text as UTF-8. The statement may point into ansi or scratch until its next reset
// and rebinding, so both must stay unchanged until the statement has run.
inline int BindAnsiText(sqlite3_stmt* stmt, int index, const std::string& ansi,
                        const TextCodec& codec, std::string& scratch) {
  if (IsAscii(ansi.data(), ansi.size()))
    return sqlite3_bind_text(stmt, index, ansi.data(), static_cast<int>(ansi.size()),
                             SQLITE_STATIC);
  scratch = codec.AnsiToUtf8(ansi);
  return sqlite3_bind_text(stmt, index, scratch.data(), static_cast<int>(scratch.size()),
                           SQLITE_STATIC);
}
