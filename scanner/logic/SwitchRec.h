// The scanner's switches as read from section "Switches" of the settings file.
#pragma once

#include <string>

struct TSwitchRec {
  bool UseIgnoreList = true;  // consult the Ignore List during the registry walk
  bool SearchForExe = true;   // search the fixed drives for executables
  bool StealthMode = true;    // keep the progress window hidden
  std::string Distribution;   // the distribution tag; empty: every start scans
};
