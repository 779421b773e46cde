// The environment variables through the layer, and the scanner's own expansion of references
// next to the system's ExpandEnvironmentStringsW on the same texts: in the 64-bit view a 64-bit
// scanner must expand exactly as the system does; in the 32-bit view the program folders are
// the (x86) ones.
#include <gtest/gtest.h>

#include "scanner/logic/EnvironmentReferences.h"
#include "winlayer/system/Win32Environment.h"
#include "winlayer/system/WideText.h"

namespace {

std::string SystemExpansion(const std::string& text) {
  const std::wstring wide = ToWide(CP_UTF8, text);
  const DWORD size = ExpandEnvironmentStringsW(wide.c_str(), nullptr, 0);
  std::wstring expanded(size, L'\0');
  ExpandEnvironmentStringsW(wide.c_str(), expanded.data(), size);
  expanded.resize(expanded.find(L'\0'));
  return FromWide(CP_UTF8, expanded);
}

class EnvironmentTest : public ::testing::Test {
protected:
  EnvironmentTest() {
    SetEnvironmentVariableW(L"VtEmpty", L"");
    SetEnvironmentVariableW(L"VtGreek", L"\x03a9" L"dir");
    SetEnvironmentVariableW(L"VtPct", L"%VtGreek%");
  }
  ~EnvironmentTest() override {
    for (const wchar_t* name : {L"VtEmpty", L"VtGreek", L"VtPct"})
      SetEnvironmentVariableW(name, nullptr);
  }
  Win32Environment variables_;
};

TEST_F(EnvironmentTest, VariablesInAnyScriptAndLetterCase) {
  EXPECT_EQ(variables_.Get("VtGreek"), "\xce\xa9" "dir");
  EXPECT_EQ(variables_.Get("vtgreek"), "\xce\xa9" "dir");
  EXPECT_EQ(variables_.Get("VtEmpty"), "");
  EXPECT_EQ(variables_.Get("VtNoSuchVariable"), std::nullopt);
  EXPECT_EQ(variables_.Get(""), std::nullopt);
  const std::string longValue(30000, 'v');  // a variable holds at most 32,767 characters
  ASSERT_TRUE(SetEnvironmentVariableW(L"VtLong", ToWide(CP_UTF8, longValue).c_str()));
  EXPECT_TRUE(variables_.Get("VtLong") == longValue);
  SetEnvironmentVariableW(L"VtLong", nullptr);
}

TEST_F(EnvironmentTest, The64BitViewExpandsAsTheSystemDoes) {
  for (const char* text :
       {"%ProgramFiles%\\Windows NT\\Accessories\\wordpad.exe", "%SystemRoot%\\x.exe",
        "%systemroot%", "%CommonProgramFiles%", "%ProgramW6432%|%ProgramFiles(x86)%",
        "[%VtEmpty%]", "%VtPct%", "%VtGreek%\\x.exe", "%VtMissing%\\x", "%VtMissing%", "100%",
        "%", "%%", "", "plain"})
    EXPECT_EQ(ExpandEnvironmentReferences(text, RegistryView::Bits64, variables_),
              SystemExpansion(text))
        << text;
}

// After a name that is no variable, Windows reads its closing "%" as the start of the next
// reference (.NET's own copy of the rule for other systems does the same); Wine's
// ExpandEnvironmentStringsW keeps the unknown reference whole and reads on after it. The
// scanner follows Windows.
TEST_F(EnvironmentTest, AfterAnUnknownNameWindowsReadsOnFromItsClosingPercent) {
  struct Case {
    const char* text;
    const char* windows;
    const char* wine;
  };
  const Case cases[] = {
      {"%VtMissing%VtGreek%", "%VtMissing\xce\xa9" "dir", "%VtMissing%VtGreek%"},
      {"%%VtGreek%", "%\xce\xa9" "dir", "%%VtGreek%"},
      {"50% of %VtGreek%", "50% of \xce\xa9" "dir", "50% of %VtGreek%"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ExpandEnvironmentReferences(c.text, RegistryView::Bits64, variables_), c.windows)
        << c.text;
    EXPECT_EQ(SystemExpansion(c.text), c.wine) << c.text;
  }
}

TEST_F(EnvironmentTest, The32BitViewFindsTheX86Folders) {
  EXPECT_EQ(ExpandEnvironmentReferences("%ProgramFiles%|%CommonProgramFiles%",
                                        RegistryView::Bits32, variables_),
            SystemExpansion("%ProgramFiles(x86)%|%CommonProgramFiles(x86)%"));
  EXPECT_NE(SystemExpansion("%ProgramFiles(x86)%"), SystemExpansion("%ProgramFiles%"))
      << "the prefix has both program folders";
}

}  // namespace
