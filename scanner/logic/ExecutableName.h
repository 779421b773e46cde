// The drive search's executable test: the last three characters of an entry's name, upper-cased,
// are "EXE". No dot is needed and the entry's kind does not matter; a name shorter than three
// characters never counts.
#pragma once

#include <string>

#include "common/AnsiText.h"

inline bool IsExecutableName(const std::string& name) {
  return name.size() >= 3 && UpperCase(name.substr(name.size() - 3)) == "EXE";
}
