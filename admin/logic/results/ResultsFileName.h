// Which entries of the results folder's listing are results files: names whose extension is
// exactly ".zvd", in any letter case. The listing for "*.zvd" also yields longer extensions
// such as "PC7.zvdbak" or "A.zvdx", because the pattern is matched against each entry's 8.3
// short name too ("PC7~1.ZVD"); such files are no results files and are left alone.
#pragma once

#include <string>

inline bool IsResultsFileName(const std::string& name) {
  constexpr char kExtension[] = ".zvd";
  constexpr size_t kLength = sizeof kExtension - 1;
  if (name.size() < kLength) return false;
  for (size_t i = 0; i < kLength; ++i) {
    char c = name[name.size() - kLength + i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != kExtension[i]) return false;
  }
  return true;
}
