// The results folder rule both programs apply: the sub-folder zvd of the base folder when a
// search for "zvd.*" with the directory attribute finds an entry, else the base folder itself.
#pragma once

#include <string>

#include "ports/FileSystem.h"

inline std::string ResultsFolder(FileSystem& fs, const std::string& baseDir) {
  TSearchRec entry;
  // The listing ends (FindClose) when the returned object goes out of scope at once.
  const bool found = fs.FindFirst(baseDir + "\\zvd.*", faDirectory, entry) != nullptr;
  return found ? baseDir + "\\zvd" : baseDir;
}
