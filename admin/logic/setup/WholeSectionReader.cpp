// See WholeSectionReader.h. The buffers double from the profile functions' usual sizes; a
// store that reports a cut key list, or fills a value buffer to its last usable byte, is asked
// again with twice the room.
#include "admin/logic/setup/WholeSectionReader.h"

namespace setup {

std::vector<std::string> ReadWholeKeyNames(TIniFile& ini, const std::string& section) {
  TStringList names;
  for (size_t buffer = kIniSectionBufferBytes; !ini.ReadSection(section, names, buffer);)
    buffer *= 2;
  return {names.begin(), names.end()};
}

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
  for (const auto& key : ReadWholeKeyNames(ini, section))
    lines.SetValue(key, ReadWholeValue(store, ini.FileName(), section, key, ""));
}

}  // namespace setup
