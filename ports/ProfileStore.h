// The Windows profile functions over one settings file path per call, as
// GetPrivateProfileStringA and WritePrivateProfileStringA behave: sections and keys match
// without regard to case; a missing file, section or key reads as the default.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

class ProfileStore {
public:
  virtual ~ProfileStore() = default;

  // A key's value read through a buffer of bufferBytes: at most bufferBytes - 1 characters.
  virtual std::string ReadValue(const std::string& file, const std::string& section,
                                const std::string& key, const std::string& defaultValue,
                                size_t bufferBytes = 2048) = 0;

  // A section's key names in file order, fetched in one piece through a buffer of bufferBytes
  // (each name and a zero byte); names that do not fit are lost, the last may be cut short.
  // complete (when given) tells whether everything fitted.
  virtual std::vector<std::string> ReadKeyNames(const std::string& file,
                                                const std::string& section,
                                                size_t bufferBytes = 16384,
                                                bool* complete = nullptr) = 0;

  // A section's lines in file order, each "key=value" (a line without "=" as it stands),
  // fetched in one piece as ReadKeyNames fetches key names. The one way to a value whose key is
  // too long for ReadValue to find.
  virtual std::vector<std::string> ReadSectionLines(const std::string& file,
                                                    const std::string& section,
                                                    size_t bufferBytes,
                                                    bool* complete = nullptr) = 0;

  // The file's section names in file order (a section that the file holds twice is named twice),
  // fetched as ReadKeyNames fetches key names.
  virtual std::vector<std::string> ReadSectionNames(const std::string& file, size_t bufferBytes,
                                                    bool* complete = nullptr) = 0;

  // Sets one key (creates the section and the file when absent); false when the write failed.
  virtual bool WriteValue(const std::string& file, const std::string& section,
                          const std::string& key, const std::string& value) = 0;

  // Removes the section's first copy with all its keys (a file may hold a section more than
  // once); absent is no failure; false when the write failed.
  virtual bool EraseSection(const std::string& file, const std::string& section) = 0;
};
