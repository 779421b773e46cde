// One finding of a scan, as it travels from the scanner to the administration program. Texts
// are 8-bit ANSI of any length.
#pragma once

#include <cstdint>
#include <string>

// Verification codes.
constexpr int8_t kExeNotFound = -1;       // "Exe not found"
constexpr int8_t kExeLocationUnknown = 0; // "Exe Location unknown"
constexpr int8_t kExeVerified = 1;        // "Exe existance verified"
constexpr int8_t kOnDiskNotInRegistry = 2;// "On Disk, not in Registry"

struct TResultsRec {
  std::string AppMaker;
  std::string AppName;
  std::string Version;
  int8_t Verification = 0;
  std::string AppPath;

  bool operator==(const TResultsRec&) const = default;
};
