// See WholeSectionReader.h. The buffer doubles from the profile functions' usual size; a store
// that fills a value buffer to its last usable byte is asked again with twice the room.
#include "admin/logic/setup/WholeSectionReader.h"

namespace setup {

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
  for (const auto& key : keys)
    lines.SetValue(key, ReadWholeValue(store, ini.FileName(), section, key, ""));
}

}  // namespace setup
