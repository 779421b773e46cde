#include "scanner/logic/ExeNameIndex.h"

ExeNameIndex::ExeNameIndex(const TStringList& exeNames) {
  for (int i = 0; i < exeNames.Count(); ++i) {
    const std::string& line = exeNames[i];
    const auto equals = line.find('=');
    // A line without "=" is all key and has an empty value.
    const std::string key = line.substr(0, equals);
    const std::string value = equals == std::string::npos ? std::string() : line.substr(equals + 1);
    // emplace keeps an earlier entry: the first line wins, as in a scan from the first.
    firstLineOfKey_.emplace(key, i);
    keyOfFirstValue_.emplace(value, key);
  }
}

int ExeNameIndex::LineWithKey(const std::string& appName) const {
  const auto found = firstLineOfKey_.find(appName);
  return found == firstLineOfKey_.end() ? -1 : found->second;
}

std::string ExeNameIndex::KeyForValue(const std::string& fileName) const {
  const auto found = keyOfFirstValue_.find(fileName);
  return found == keyOfFirstValue_.end() ? std::string() : found->second;
}
