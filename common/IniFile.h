// The settings file object: one file name over the profile functions (a ProfileStore), one
// call per read or write, no handle kept open. Reads never fail (a missing file, section or key
// gives the default); a write that the store refuses raises EIniFileException
// "Unable to write to %s" with the file name.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "common/StringList.h"
#include "ports/ProfileStore.h"

// The buffer through which a value is fetched, and the first buffer through which a list of
// names (a section's keys or lines, the file's sections) is fetched; a list that does not fit is
// fetched again through a buffer twice as large, until it fits whole.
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

  // Empties strings, then adds every key name of the section in file order, none lost or cut
  // short however long the section.
  void ReadSection(const std::string& section, TStringList& strings);
  // For each key name of the section in order (all of them, as ReadSection reads them):
  // strings.SetValue(key, ReadString(key)). The list is not emptied first; an empty value
  // removes that key's line.
  void ReadSectionValues(const std::string& section, TStringList& strings);
  // Empties strings, then adds the section's lines in file order, each "key=value", none lost or
  // cut short however long the section. Reaches the values of keys too long to be read by name.
  void ReadSectionLines(const std::string& section, TStringList& strings);
  // The file's section names in file order; a section that stands twice is named twice.
  void ReadSections(TStringList& strings);

  void WriteString(const std::string& section, const std::string& key, const std::string& value);
  // Writes "1" for true, "0" for false.
  void WriteBool(const std::string& section, const std::string& key, bool value);
  // Removes the section's header and all its keys, every copy of it when the file holds the
  // section more than once; other sections stay as they are.
  void EraseSection(const std::string& section);

private:
  std::vector<std::string> KeyNames(const std::string& section);
  int CopiesOf(const std::string& section);
  [[noreturn]] void WriteFailed() const;

  ProfileStore& store_;
  std::string fileName_;
};

// The number rule of a switch: after leading blanks, an optional "-" or "+" and decimal digits
// within the signed 32-bit range, or "$", "x", "X", "0x" or "0X" and one to eight hexadecimal
// digits (a 32-bit pattern), with nothing after them. False (value untouched) otherwise.
bool StrToIntNumber(const std::string& text, int32_t& value);
