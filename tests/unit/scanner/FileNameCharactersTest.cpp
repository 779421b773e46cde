// The characters a computer's name may hold to become the results file's name.
#include "scanner/logic/FileNameCharacters.h"

#include <gtest/gtest.h>

namespace {

TEST(FileNameCharacters, NameRule) {
  const std::pair<std::string, bool> cases[] = {
      {"PC-17", true},
      {"pc_17.example", true},
      {"..", true},  // dots alone lead nowhere once ".zvd" follows
      {"A B", true},
      {"%NAME%", true},
      {"\xDCMLAUT", true},  // ANSI letters beyond ASCII
      {"DEL\x7F", true},
      {"~!@#$&'()+,;=[]^`{}", true},
      {"..\\..\\Windows\\x", false},
      {"\\\\server\\share", false},
      {"a/b", false},
      {"a:b", false},
      {"C:", false},
      {"PC*", false},
      {"PC?", false},
      {"\"PC\"", false},
      {"<PC", false},
      {"PC>", false},
      {"a|b", false},
      {"\x01PC", false},
      {"PC\t", false},
      {"P\nC", false},
      {"PC\x1F", false},
  };
  for (const auto& [name, allowed] : cases) EXPECT_EQ(HoldsOnlyFileNameCharacters(name), allowed) << name;
}

}  // namespace
