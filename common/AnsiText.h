// Text helpers of the run-time library that the system's rules rely on.
#pragma once

#include <string>

// UpperCase: "a" to "z" become "A" to "Z"; every other byte is unchanged.
inline std::string UpperCase(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}
