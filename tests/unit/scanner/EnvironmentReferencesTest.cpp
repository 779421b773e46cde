// The expansion of environment references as ExpandEnvironmentStrings does it, in each view.
#include <gtest/gtest.h>

#include "scanner/logic/EnvironmentReferences.h"
#include "tests/unit/scanner/FakeEnvironment.h"

namespace {

TEST(EnvironmentReferences, ExpandsAsWindowsDoes) {
  FakeEnvironment variables;
  variables.Set("SystemRoot", "C:\\Windows");
  variables.Set("A", "x");
  variables.Set("Empty", "");
  variables.Set("Pct", "%A%");
  variables.Set("Greek", "\xce\xa9");
  struct Case {
    const char* text;
    const char* expanded;
  };
  const Case cases[] = {
      {"", ""},
      {"plain", "plain"},
      {"%SystemRoot%\\notepad.exe", "C:\\Windows\\notepad.exe"},
      {"%systemroot%", "C:\\Windows"},
      {"%A%%A%", "xx"},
      {"[%Empty%]", "[]"},
      {"%Pct%", "%A%"},  // a value is not expanded again
      {"%Greek%\\dir", "\xce\xa9\\dir"},
      {"%Missing%\\x", "%Missing%\\x"},
      {"%Missing%A%", "%Missingx"},  // the closing "%" of an unknown name opens the next one
      {"%Missing%A%B", "%MissingxB"},
      {"100%", "100%"},
      {"%", "%"},
      {"%%", "%%"},
      {"%%A%", "%x"},
      {"50% of %A%", "50% of x"},  // " of " is no variable: its "%" begins "%A%"
  };
  for (const auto& c : cases)
    for (const RegistryView view : {RegistryView::Bits64, RegistryView::Bits32})
      EXPECT_EQ(ExpandEnvironmentReferences(c.text, view, variables), c.expanded) << c.text;
}

// A 32-bit program finds the (x86) folders in ProgramFiles and CommonProgramFiles; a 64-bit
// program the folders of ProgramW6432 and CommonProgramW6432, whichever the scanner is itself.
// Where the view's variable is missing (one view only), the variable's own value holds.
TEST(EnvironmentReferences, TheProgramFoldersOfEachView) {
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, std::string>> variables;
    const char* text;
    const char* in64;
    const char* in32;
  };
  const std::vector<std::pair<std::string, std::string>> x64 = {
      {"ProgramFiles", "C:\\Program Files"},
      {"ProgramW6432", "C:\\Program Files"},
      {"ProgramFiles(x86)", "C:\\Program Files (x86)"},
      {"CommonProgramFiles", "C:\\Program Files\\Common Files"},
      {"CommonProgramW6432", "C:\\Program Files\\Common Files"},
      {"CommonProgramFiles(x86)", "C:\\Program Files (x86)\\Common Files"}};
  // What a 32-bit scanner's own environment holds on 64-bit Windows.
  const std::vector<std::pair<std::string, std::string>> wow64 = {
      {"ProgramFiles", "C:\\Program Files (x86)"},
      {"ProgramW6432", "C:\\Program Files"},
      {"ProgramFiles(x86)", "C:\\Program Files (x86)"},
      {"CommonProgramFiles", "C:\\Program Files (x86)\\Common Files"},
      {"CommonProgramW6432", "C:\\Program Files\\Common Files"},
      {"CommonProgramFiles(x86)", "C:\\Program Files (x86)\\Common Files"}};
  const std::vector<std::pair<std::string, std::string>> oneView = {
      {"ProgramFiles", "C:\\Programme"}, {"CommonProgramFiles", "C:\\Programme\\Gemeinsam"}};
  const Case cases[] = {
      {"64-bit scanner", x64, "%ProgramFiles%\\a.exe", "C:\\Program Files\\a.exe",
       "C:\\Program Files (x86)\\a.exe"},
      {"64-bit scanner, any letter case", x64, "%PROGRAMFILES%|%commonprogramfiles%",
       "C:\\Program Files|C:\\Program Files\\Common Files",
       "C:\\Program Files (x86)|C:\\Program Files (x86)\\Common Files"},
      {"32-bit scanner", wow64, "%ProgramFiles%|%CommonProgramFiles%",
       "C:\\Program Files|C:\\Program Files\\Common Files",
       "C:\\Program Files (x86)|C:\\Program Files (x86)\\Common Files"},
      {"the (x86) variables themselves", x64, "%ProgramFiles(x86)%|%ProgramW6432%",
       "C:\\Program Files (x86)|C:\\Program Files", "C:\\Program Files (x86)|C:\\Program Files"},
      {"one view only", oneView, "%ProgramFiles%|%CommonProgramFiles%",
       "C:\\Programme|C:\\Programme\\Gemeinsam", "C:\\Programme|C:\\Programme\\Gemeinsam"},
      {"no program folders at all", {}, "%ProgramFiles%\\a.exe", "%ProgramFiles%\\a.exe",
       "%ProgramFiles%\\a.exe"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    FakeEnvironment variables;
    for (const auto& [name, value] : c.variables) variables.Set(name, value);
    EXPECT_EQ(ExpandEnvironmentReferences(c.text, RegistryView::Bits64, variables), c.in64);
    EXPECT_EQ(ExpandEnvironmentReferences(c.text, RegistryView::Bits32, variables), c.in32);
  }
}

}  // namespace
