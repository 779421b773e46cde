// The error box's text: a period only after a character that comes after "." (as bytes).
#include "admin/logic/app/ErrorBoxText.h"

#include <gtest/gtest.h>

namespace {

struct Case {
  std::string message;
  std::string shown;
};

TEST(ErrorBoxText, PeriodOnlyAfterCharactersBeyondThePeriod) {
  const Case cases[] = {
      {"Unable to write to C:\\share\\VELTRASK.INI", "Unable to write to C:\\share\\VELTRASK.INI."},
      {"I/O error 32", "I/O error 32."},       // digit
      {"Done.", "Done."},                      // already ends in "."
      {"Trailing blank ", "Trailing blank "},  // 20 hex
      {"Dash-", "Dash-"},                      // 2D hex, just before "."
      {"(note)", "(note)"},                    // 29 hex
      {"Comma,", "Comma,"},                    // 2C hex
      {"Slash/", "Slash/."},                   // 2F hex, just after "."
      {"Colon:", "Colon:."},
      {"Quote'", "Quote'"},                    // 27 hex
      {"Accent\xE9", "Accent\xE9."},           // a high byte counts as above "."
      {"\xFF", "\xFF."},
      {"x", "x."},
      {".", "."},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(app::ErrorBoxText(c.message), c.shown) << c.message;
}

TEST(ErrorBoxText, OnlyTheLastCharacterCounts) {
  EXPECT_EQ(app::ErrorBoxText("a. b"), "a. b.");
  EXPECT_EQ(app::ErrorBoxText("abc..."), "abc...");
  EXPECT_EQ(app::ErrorBoxText(std::string("nul\0", 4)), std::string("nul\0", 4));
}

}  // namespace
