// An index over the lines "application=executable" of the EXE names list: the first line whose
// key, or whose value, equals a text byte for byte. It gives the answers of a scan of the lines
// from the first, without the scan, so that the drive search stays linear in the entries it
// walks. Each line is split at its first "=" (the value may hold further ones).
#pragma once

#include <string>
#include <unordered_map>

#include "common/StringList.h"

class ExeNameIndex {
public:
  explicit ExeNameIndex(const TStringList& exeNames);

  // The index of the first line whose key equals appName; -1 when none.
  int LineWithKey(const std::string& appName) const;
  // The key of the first line whose value equals fileName; empty when none.
  std::string KeyForValue(const std::string& fileName) const;

private:
  std::unordered_map<std::string, int> firstLineOfKey_;
  std::unordered_map<std::string, std::string> keyOfFirstValue_;
};
