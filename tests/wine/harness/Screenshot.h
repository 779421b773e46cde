// Screenshots of the virtual display, taken from inside the prefix with GDI (the screen DC is
// the X display's root under Wine) and written as PNG files a person can look at.
#pragma once

#include <windows.h>

#include <string>

namespace wt {

// Saves the whole screen, or the given screen rectangle, as a PNG file; false on failure.
bool SaveScreenshot(const std::string& pngPath);
bool SaveScreenshot(const std::string& pngPath, const RECT& area);

}  // namespace wt
