// The distribution marker C:\veltrask.dis: one line, the tag of the last run that wrote it.
// A scan with a tag ends at once when the marker's first line equals the tag exactly. Otherwise
// the scan runs, and the marker is rewritten with the tag only once the results file is whole:
// a run that fails on the way leaves the marker as it was, so the next start scans again.
#pragma once

#include <string>

#include "ports/FileSystem.h"

inline const std::string kMarkerPath = "C:\\veltrask.dis";

// True when the marker's first line equals tag. A marker that cannot be opened for reading
// counts as holding another tag; a failure to read or close it raises EInOutError. Writes
// nothing.
bool MarkerHoldsTag(FileSystem& files, const std::string& tag);

// Makes tag and CR LF the marker's only line; raises EInOutError when creating, emptying,
// writing or closing it fails.
void MarkTag(FileSystem& files, const std::string& tag);
