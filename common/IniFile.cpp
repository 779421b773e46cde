/*
 * Parses switch numbers and implements TIniFile as thin calls into a ProfileStore, passing the
 * stored file name on every call. Values are read as strings and turned into numbers by
 * StrToIntNumber. List reads go through WholeList, which retries with a doubled buffer until the
 * store reports the list whole, and Refill then replaces a TStringList's contents with the list.
 * Writes and erasures that the store refuses end in WriteFailed, which raises EIniFileException.
 */
#include "common/IniFile.h"

#include <utility>

#include "ports/Exceptions.h"

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Up to eight digits form a 32-bit pattern that is then reinterpreted as signed, so "FFFFFFFF"
// gives -1 and "7FFFFFFF" gives 2147483647. An empty string or any non-hex byte fails.
bool ParseHex(const std::string& digits, int32_t& value) {
  if (digits.empty() || digits.size() > 8) return false;
  uint32_t pattern = 0;
  for (char c : digits) {
    const int digit = HexDigit(c);
    if (digit < 0) return false;
    pattern = pattern << 4 | static_cast<uint32_t>(digit);
  }
  value = static_cast<int32_t>(pattern);
  return true;
}

bool ParseDecimal(const std::string& text, int32_t& value) {
  size_t pos = 0;
  bool negative = false;
  if (pos < text.size() && (text[pos] == '-' || text[pos] == '+')) negative = text[pos++] == '-';
  if (pos == text.size()) return false;
  // The limit is one higher for a negative number, so "-2147483648" fits. Because the check runs
  // after each digit, magnitude stays below about 2.2e10, far inside int64.
  const int64_t limit = negative ? 2147483648LL : 2147483647LL;
  int64_t magnitude = 0;
  for (; pos < text.size(); ++pos) {
    // Any byte that is not a digit fails the whole parse, a trailing blank included.
    if (text[pos] < '0' || text[pos] > '9') return false;
    magnitude = magnitude * 10 + (text[pos] - '0');
    if (magnitude > limit) return false;
  }
  value = static_cast<int32_t>(negative ? -magnitude : magnitude);
  return true;
}

}  // namespace

bool StrToIntNumber(const std::string& text, int32_t& value) {
  // Only spaces are skipped, not tabs; an empty or all-space text fails.
  const auto start = text.find_first_not_of(' ');
  if (start == std::string::npos) return false;
  const std::string rest = text.substr(start);
  // A lone prefix such as "$" passes an empty string to ParseHex, which fails.
  if (rest[0] == '$' || rest[0] == 'x' || rest[0] == 'X') return ParseHex(rest.substr(1), value);
  if (rest.size() >= 2 && rest[0] == '0' && (rest[1] == 'x' || rest[1] == 'X'))
    return ParseHex(rest.substr(2), value);
  return ParseDecimal(rest, value);
}

TIniFile::TIniFile(ProfileStore& store, std::string fileName)
    : store_(store), fileName_(std::move(fileName)) {}

std::string TIniFile::ReadString(const std::string& section, const std::string& key,
                                 const std::string& defaultValue) {
  return store_.ReadValue(fileName_, section, key, defaultValue, kIniValueBufferBytes);
}

int32_t TIniFile::ReadInteger(const std::string& section, const std::string& key,
                              int32_t defaultValue) {
  std::string text = ReadString(section, key, "");
  // "0x1A" becomes "$1A" and reads as 26. A text of exactly "0x" is left alone; StrToIntNumber
  // rejects it, so the default is returned.
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
    text.replace(0, 2, "$");
  int32_t value = defaultValue;
  return StrToIntNumber(text, value) ? value : defaultValue;
}

bool TIniFile::ReadBool(const std::string& section, const std::string& key, bool defaultValue) {
  // Any non-zero number is true: "2" or "-1" give true, "0" gives false, and a non-number gives
  // the default.
  return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

namespace {

// A list of names fetched whole: asked again with twice the room while the store reports it cut.
template <typename Fetch>
std::vector<std::string> WholeList(Fetch fetch) {
  // The buffer starts at kIniSectionBufferBytes and doubles each time: 16384, then 32768, then
  // 65536, with no upper limit.
  for (size_t bufferBytes = kIniSectionBufferBytes;; bufferBytes *= 2) {
    bool complete = true;
    std::vector<std::string> names = fetch(bufferBytes, &complete);
    if (complete) return names;
  }
}

void Refill(TStringList& strings, const std::vector<std::string>& texts) {
  strings.Clear();
  for (const auto& text : texts) strings.Add(text);
}

}  // namespace

std::vector<std::string> TIniFile::KeyNames(const std::string& section) {
  return WholeList([&](size_t bufferBytes, bool* complete) {
    return store_.ReadKeyNames(fileName_, section, bufferBytes, complete);
  });
}

void TIniFile::ReadSection(const std::string& section, TStringList& strings) {
  Refill(strings, KeyNames(section));
}

void TIniFile::ReadSectionValues(const std::string& section, TStringList& strings) {
  // Each value is a separate store read. The list is not cleared first, so entries from earlier
  // calls remain.
  for (const auto& key : KeyNames(section)) strings.SetValue(key, ReadString(section, key, ""));
}

void TIniFile::ReadSectionLines(const std::string& section, TStringList& strings) {
  Refill(strings, WholeList([&](size_t bufferBytes, bool* complete) {
           return store_.ReadSectionLines(fileName_, section, bufferBytes, complete);
         }));
}

void TIniFile::ReadSections(TStringList& strings) {
  Refill(strings, WholeList([&](size_t bufferBytes, bool* complete) {
           return store_.ReadSectionNames(fileName_, bufferBytes, complete);
         }));
}

void TIniFile::WriteString(const std::string& section, const std::string& key,
                           const std::string& value) {
  if (!store_.WriteValue(fileName_, section, key, value)) WriteFailed();
}

void TIniFile::WriteBool(const std::string& section, const std::string& key, bool value) {
  WriteString(section, key, value ? "1" : "0");
}

int TIniFile::CopiesOf(const std::string& section) {
  TStringList names;
  ReadSections(names);
  int copies = 0;
  // Counts every section name that SameText pairs with section, so the result is 0 when the
  // section is absent.
  for (const auto& name : names) copies += SameText(name, section) ? 1 : 0;
  return copies;
}

// The profile functions remove one copy of a section per call, and a file edited by hand may
// hold a section twice; so the section is erased once for each copy that the file names.
void TIniFile::EraseSection(const std::string& section) {
  if (!store_.EraseSection(fileName_, section)) WriteFailed();
  for (int copies = CopiesOf(section); copies > 0; --copies)
    if (!store_.EraseSection(fileName_, section)) WriteFailed();
  // After the erasures, any copy that still remains is treated as a failed write.
  if (CopiesOf(section) > 0) WriteFailed();
}

void TIniFile::WriteFailed() const {
  // The message carries the file name as it was stored.
  throw EIniFileException("Unable to write to " + fileName_);
}
