// Reading the settings file without its reading limits. The profile functions fetch a
// section's key names through one buffer (16384 bytes) and a value through another (2048):
// what does not fit is lost. The administration program rewrites whole sections from what it
// loaded, so loading a section cut short would make the next save drop the entries that the
// file held. These readers therefore grow the buffer until everything fits.
#pragma once

#include <string>
#include <vector>

#include "common/IniFile.h"
#include "common/StringList.h"
#include "ports/ProfileStore.h"

namespace setup {

// Every key name of the section, in file order, none cut short.
std::vector<std::string> ReadWholeKeyNames(TIniFile& ini, const std::string& section);

// The key's whole value; defaultValue when the key or the file is absent.
std::string ReadWholeValue(ProfileStore& store, const std::string& fileName,
                           const std::string& section, const std::string& key,
                           const std::string& defaultValue);

// As TIniFile::ReadSectionValues, whole: for each key name of the section, in file order,
// lines.SetValue(key, its whole value), so a key equal to an earlier one without regard to
// case replaces that line, and an empty value gives (or leaves) no line.
void ReadWholeSectionValues(TIniFile& ini, ProfileStore& store, const std::string& section,
                            TStringList& lines);

}  // namespace setup
