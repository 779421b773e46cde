// Texts of findings longer than the results grid's columns show: a maker and an application of
// more than 32 characters and a path of more than 255.
#pragma once

#include <string>

namespace long_texts {

inline const std::string kMaker = "Maker of More Than Thirty-Two Characters Ltd.";
inline const std::string kApp = "Application Whose Name Runs Past 32 Characters";
inline const std::string kPath = "C:\\" + std::string(300, 'p') + "\\run.exe";

}  // namespace long_texts
