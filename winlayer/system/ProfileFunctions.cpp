#include "winlayer/system/ProfileFunctions.h"

#include <windows.h>

std::string ProfileFunctions::ReadValue(const std::string& file, const std::string& section,
                                        const std::string& key, const std::string& defaultValue,
                                        size_t bufferBytes) {
  if (bufferBytes == 0) return "";
  std::string value(bufferBytes, '\0');
  const DWORD length = GetPrivateProfileStringA(section.c_str(), key.c_str(),
                                                defaultValue.c_str(), value.data(),
                                                static_cast<DWORD>(bufferBytes), file.c_str());
  value.resize(length);
  return value;
}

std::vector<std::string> ProfileFunctions::ReadKeyNames(const std::string& file,
                                                        const std::string& section,
                                                        size_t bufferBytes, bool* complete) {
  std::vector<std::string> names;
  if (bufferBytes < 2) {
    if (complete) *complete = false;
    return names;
  }
  std::string buffer(bufferBytes, '\0');
  // With no key name the function lists the section's keys, each followed by a zero byte.
  const DWORD length = GetPrivateProfileStringA(section.c_str(), nullptr, "", buffer.data(),
                                                static_cast<DWORD>(bufferBytes), file.c_str());
  // A list that did not fit is cut and reported as bufferBytes - 2 characters long.
  // https://learn.microsoft.com/windows/win32/api/winbase/nf-winbase-getprivateprofilestringa
  if (complete) *complete = length != bufferBytes - 2;
  size_t start = 0;
  for (size_t at = 0; at < length; ++at) {
    if (buffer[at] == '\0') {
      names.push_back(buffer.substr(start, at - start));
      start = at + 1;
    }
  }
  if (start < length) names.push_back(buffer.substr(start, length - start));
  return names;
}

bool ProfileFunctions::WriteValue(const std::string& file, const std::string& section,
                                  const std::string& key, const std::string& value) {
  return WritePrivateProfileStringA(section.c_str(), key.c_str(), value.c_str(), file.c_str()) != 0;
}

bool ProfileFunctions::EraseSection(const std::string& file, const std::string& section) {
  return WritePrivateProfileStringA(section.c_str(), nullptr, nullptr, file.c_str()) != 0;
}
