// Reading the settings file's values without their reading limits. The profile functions fetch
// a value through a buffer of 2048 bytes: what does not fit is lost. The administration
// program rewrites whole sections from what it loaded, so a value loaded cut short would be
// saved cut short. These readers therefore grow the buffer until the value fits. (Key names
// are read whole by TIniFile itself.) A key longer than kMaxSettingsText, which a file edited
// by hand can hold, is not found by name at all (its value reads as the default); its value is
// taken from the section's lines instead, so that the page shows the entry and a save can
// refuse it rather than drop it unseen.
#pragma once

#include <string>

#include "common/IniFile.h"
#include "common/StringList.h"
#include "ports/ProfileStore.h"

namespace setup {

// The key's whole value; defaultValue when the key or the file is absent.
std::string ReadWholeValue(ProfileStore& store, const std::string& fileName,
                           const std::string& section, const std::string& key,
                           const std::string& defaultValue);

// As TIniFile::ReadSectionValues, with whole values: for each key name of the section, in file
// order, lines.SetValue(key, its whole value), so a key equal to an earlier one without regard
// to case replaces that line, and an empty value gives (or leaves) no line. The value of a key
// too long to be found by name is that of the section's first line spelled key + "=".
void ReadWholeSectionValues(TIniFile& ini, ProfileStore& store, const std::string& section,
                            TStringList& lines);

}  // namespace setup
