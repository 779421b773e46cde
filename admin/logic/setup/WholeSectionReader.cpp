// See WholeSectionReader.h. The buffer doubles from the profile functions' usual size; a store
// that fills a value buffer to its last usable byte is asked again with twice the room.
#include "admin/logic/setup/WholeSectionReader.h"

#include <optional>

#include "admin/logic/setup/SetupEntries.h"

namespace setup {
namespace {

// The value of the first line "key=value" spelled with key itself; empty when none.
std::string ValueInLines(const TStringList& sectionLines, const std::string& key) {
  const std::string start = key + "=";
  for (const auto& line : sectionLines)
    if (line.compare(0, start.size(), start) == 0) return line.substr(start.size());
  return std::string();
}

}  // namespace

std::string ReadWholeValue(ProfileStore& store, const std::string& fileName,
                           const std::string& section, const std::string& key,
                           const std::string& defaultValue) {
  for (size_t buffer = kIniValueBufferBytes;; buffer *= 2) {
    std::string value = store.ReadValue(fileName, section, key, defaultValue, buffer);
    // A value that leaves the buffer's last character unused was not cut.
    if (value.size() < buffer - 1) return value;
  }
}

void ReadWholeSectionValues(TIniFile& ini, ProfileStore& store, const std::string& section,
                            TStringList& lines) {
  TStringList keys;
  ini.ReadSection(section, keys);
  std::optional<TStringList> sectionLines;  // read once, and only for a key too long to be found
  for (const auto& key : keys) {
    if (key.size() <= kMaxSettingsText) {
      lines.SetValue(key, ReadWholeValue(store, ini.FileName(), section, key, ""));
      continue;
    }
    if (!sectionLines) ini.ReadSectionLines(section, sectionLines.emplace());
    lines.SetValue(key, ValueInLines(*sectionLines, key));
  }
}

}  // namespace setup
