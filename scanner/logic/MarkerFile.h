// The distribution marker C:\veltrask.dis: one line, the tag of the last run that wrote it.
// A scan with a tag ends at once when the marker's first line equals the tag exactly; otherwise
// the marker is rewritten with the tag before anything is scanned, so a run that fails later
// still counts as done for that tag.
#pragma once

#include <string>

#include "ports/FileSystem.h"

inline const std::string kMarkerPath = "C:\\veltrask.dis";

// True when the marker already holds tag (nothing is written then). Otherwise writes tag and
// CR LF to the marker and answers false. A marker that cannot be opened for reading counts as
// holding another tag; every other failure raises EInOutError.
bool MarkerHoldsTag(FileSystem& files, const std::string& tag);
