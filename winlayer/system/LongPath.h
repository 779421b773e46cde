// Paths for the wide file functions with the extended-length prefix ("\\?\", "\\?\UNC\"), which
// take a path of any length (up to 32,767 characters) where the ANSI functions stop at 260.
// The prefix turns off the system's own normalisation, so the path is made whole first
// (GetFullPathNameW: a relative path from the current directory, "." and ".." resolved, "/"
// turned into "\").
#pragma once

#include <string>

// path in UTF-8; the result for the "W" functions. Empty for an empty path.
std::wstring ExtendedLengthPath(const std::string& path);
