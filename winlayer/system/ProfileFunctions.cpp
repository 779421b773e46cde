#include "winlayer/system/ProfileFunctions.h"

#include <windows.h>

namespace {

// A list of names (or a section's lines), each followed by a zero byte, as the profile functions
// fill a buffer. One that did not fit is cut and reported as bufferBytes - 2 characters long.
// https://learn.microsoft.com/windows/win32/api/winbase/nf-winbase-getprivateprofilestringa
std::vector<std::string> SplitNames(const std::string& buffer, size_t length, size_t bufferBytes,
                                    bool* complete) {
  if (complete) *complete = length != bufferBytes - 2;
  std::vector<std::string> names;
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

// A list fetched through one buffer of bufferBytes by fill(buffer, size), which answers the
// length filled.
template <typename Fill>
std::vector<std::string> ReadList(size_t bufferBytes, bool* complete, Fill fill) {
  if (bufferBytes < 2) {
    if (complete) *complete = false;
    return {};
  }
  std::string buffer(bufferBytes, '\0');
  const DWORD length = fill(buffer.data(), static_cast<DWORD>(bufferBytes));
  return SplitNames(buffer, length, bufferBytes, complete);
}

}  // namespace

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
  // With no key name the function lists the section's keys, each followed by a zero byte.
  return ReadList(bufferBytes, complete, [&](char* buffer, DWORD size) {
    return GetPrivateProfileStringA(section.c_str(), nullptr, "", buffer, size, file.c_str());
  });
}

std::vector<std::string> ProfileFunctions::ReadSectionLines(const std::string& file,
                                                            const std::string& section,
                                                            size_t bufferBytes, bool* complete) {
  // https://learn.microsoft.com/windows/win32/api/winbase/nf-winbase-getprivateprofilesectiona
  return ReadList(bufferBytes, complete, [&](char* buffer, DWORD size) {
    return GetPrivateProfileSectionA(section.c_str(), buffer, size, file.c_str());
  });
}

std::vector<std::string> ProfileFunctions::ReadSectionNames(const std::string& file,
                                                            size_t bufferBytes, bool* complete) {
  // https://learn.microsoft.com/windows/win32/api/winbase/nf-winbase-getprivateprofilesectionnamesa
  return ReadList(bufferBytes, complete, [&](char* buffer, DWORD size) {
    return GetPrivateProfileSectionNamesA(buffer, size, file.c_str());
  });
}

bool ProfileFunctions::WriteValue(const std::string& file, const std::string& section,
                                  const std::string& key, const std::string& value) {
  return WritePrivateProfileStringA(section.c_str(), key.c_str(), value.c_str(), file.c_str()) != 0;
}

// The call removes the first copy of the section only.
bool ProfileFunctions::EraseSection(const std::string& file, const std::string& section) {
  return WritePrivateProfileStringA(section.c_str(), nullptr, nullptr, file.c_str()) != 0;
}

// https://learn.microsoft.com/windows/win32/api/winbase/nf-winbase-writeprivateprofilestringa
// (remarks: the cache is flushed when only the file name is given).
void ProfileFunctions::Flush(const std::string& file) {
  WritePrivateProfileStringA(nullptr, nullptr, nullptr, file.c_str());
}
