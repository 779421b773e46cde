// The settings file's profile store over the Windows profile functions
// GetPrivateProfileStringA / WritePrivateProfileStringA: one call per read or write, no handle
// kept between calls. The file name should be a full path (a bare name means the Windows
// folder to these functions).
#pragma once

#include "ports/ProfileStore.h"

class ProfileFunctions : public ProfileStore {
public:
  std::string ReadValue(const std::string& file, const std::string& section,
                        const std::string& key, const std::string& defaultValue,
                        size_t bufferBytes = 2048) override;
  std::vector<std::string> ReadKeyNames(const std::string& file, const std::string& section,
                                        size_t bufferBytes = 16384,
                                        bool* complete = nullptr) override;
  std::vector<std::string> ReadSectionLines(const std::string& file, const std::string& section,
                                            size_t bufferBytes, bool* complete = nullptr) override;
  std::vector<std::string> ReadSectionNames(const std::string& file, size_t bufferBytes,
                                            bool* complete = nullptr) override;
  bool WriteValue(const std::string& file, const std::string& section, const std::string& key,
                  const std::string& value) override;
  bool EraseSection(const std::string& file, const std::string& section) override;

  // Writes what the system still holds of the file in its cache to the disk (the profile
  // functions' flush: all three other arguments null).
  void Flush(const std::string& file);
};
