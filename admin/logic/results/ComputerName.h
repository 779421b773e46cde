// The computer name of a results file: its file name (the part behind the last "\" or ":")
// less its last four characters, the extension ".zvd". The table's UserName field cuts it to
// 16 characters, and the computer's earlier rows are found by that cut name.
#pragma once

#include <string>

inline std::string ExtractFileName(const std::string& path) {
  const auto slash = path.find_last_of("\\:");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

inline std::string ComputerNameOf(const std::string& path) {
  const std::string name = ExtractFileName(path);
  return name.size() > 4 ? name.substr(0, name.size() - 4) : std::string();
}
