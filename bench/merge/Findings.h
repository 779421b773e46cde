// Deterministic findings of realistic text lengths for the benchmarks: computer k's finding i.
// The merge stores a finding's texts unchanged, and the computer names fit the 16 characters of
// UserName, so a reference can insert the very same rows.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "common/ResultsRec.h"

namespace bench {

inline const char* const kMakers[] = {
    "Microsoft",        "Adobe Systems",  "Mozilla",           "Oracle Corporation",
    "Intel",            "NVIDIA Corporation", "Google",        "Apple Inc.",
    "Symantec",         "Corel",          "Autodesk",          "SAP AG",
    "Citrix Systems",   "VMware, Inc.",   "Hewlett-Packard",   "Logitech",
    "Realtek Semiconductor", "7-Zip",     "The Document Foundation", "TeamViewer"};

inline std::string ComputerName(int k) {
  char name[32];
  std::snprintf(name, sizeof name, "PC-%05d", k);
  return name;
}

inline TResultsRec Finding(int computer, int index) {
  const uint32_t h = static_cast<uint32_t>(computer) * 2654435761u ^ static_cast<uint32_t>(index) * 40503u;
  TResultsRec rec;
  rec.AppMaker = kMakers[h % 20];
  char text[160];
  std::snprintf(text, sizeof text, "Product Suite %u Edition", (h >> 5) % 5000);
  rec.AppName = text;
  std::snprintf(text, sizeof text, "%u.%u.%u", (h >> 3) % 20, (h >> 7) % 10, (h >> 11) % 10);
  rec.Version = text;
  rec.Verification = static_cast<int8_t>(static_cast<int>((h >> 13) % 4) - 1);
  std::snprintf(text, sizeof text, "C:\\Program Files\\%s\\Product %u\\bin\\product%u.exe",
                rec.AppMaker.c_str(), (h >> 5) % 5000, index);
  rec.AppPath = text;
  return rec;
}

}  // namespace bench
