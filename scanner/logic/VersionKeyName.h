// Which sub-keys of an application's key name a version: the name holds "." and holds neither
// "{" nor "dll" (letter case counts, so "X.DLL" is a version key name and "x.dll" is not).
#pragma once

#include <string>

inline bool IsVersionKeyName(const std::string& name) {
  return name.find('.') != std::string::npos && name.find('{') == std::string::npos &&
         name.find("dll") == std::string::npos;
}
