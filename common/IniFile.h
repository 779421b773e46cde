// The settings file object: one file name over the profile functions (a ProfileStore), one
// call per read or write, no handle kept open. Reads never fail (a missing file, section or key
// gives the default); a write that the store refuses raises EIniFileException
// "Unable to write to %s" with the file name.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "common/StringList.h"
#include "ports/ProfileStore.h"

// Buffers through which values and a section's key names are fetched.
constexpr size_t kIniValueBufferBytes = 2048;
constexpr size_t kIniSectionBufferBytes = 16384;

class TIniFile {
public:
  // Stores the name; touches no file.
  TIniFile(ProfileStore& store, std::string fileName);

  const std::string& FileName() const { return fileName_; }

  // At most the value's first 2047 characters.
  std::string ReadString(const std::string& section, const std::string& key,
                         const std::string& defaultValue);
  // The value by the switch number rule (StrToIntNumber); defaultValue when it is not a number.
  int32_t ReadInteger(const std::string& section, const std::string& key, int32_t defaultValue);
  // ReadInteger with the default as 1 or 0; true when the number is not zero.
  bool ReadBool(const std::string& section, const std::string& key, bool defaultValue);

  // Empties strings, then adds the section's key names in file order, fetched in one piece
  // through bufferBytes. Returns whether every name fitted in the buffer.
  bool ReadSection(const std::string& section, TStringList& strings,
                   size_t bufferBytes = kIniSectionBufferBytes);
  // For each key name of the section in order (fetched as ReadSection does):
  // strings.SetValue(key, ReadString(key)). The list is not emptied first; an empty value
  // removes that key's line. Returns whether every key name fitted in the buffer.
  bool ReadSectionValues(const std::string& section, TStringList& strings,
                         size_t bufferBytes = kIniSectionBufferBytes);

  void WriteString(const std::string& section, const std::string& key, const std::string& value);
  // Writes "1" for true, "0" for false.
  void WriteBool(const std::string& section, const std::string& key, bool value);
  // Removes the section's header and all its keys.
  void EraseSection(const std::string& section);

private:
  [[noreturn]] void WriteFailed() const;

  ProfileStore& store_;
  std::string fileName_;
};

// The number rule of a switch: after leading blanks, an optional "-" or "+" and decimal digits
// within the signed 32-bit range, or "$", "x", "X", "0x" or "0X" and one to eight hexadecimal
// digits (a 32-bit pattern), with nothing after them. False (value untouched) otherwise.
bool StrToIntNumber(const std::string& text, int32_t& value);
