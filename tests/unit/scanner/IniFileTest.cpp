// The settings file object over a fake profile store: the switch number rule, sections and
// their limits, name=value loading and write failures.
#include "common/IniFile.h"

#include <gtest/gtest.h>

#include "ports/Exceptions.h"
#include "tests/unit/scanner/FakeProfileStore.h"

namespace {

// Every store line in these tests goes under this path, and each TIniFile is bound to it at
// construction.
const std::string kFile = "C:\\base\\veltrask.ini";

struct NumberCase {
  const char* text;
  bool isNumber;
  // Read only when isNumber is true; otherwise ReadInteger must return its default.
  int32_t value;
};

TEST(IniFile, SwitchNumberRule) {
  // The cases fix this rule. Leading spaces are allowed, but a tab is refused. A sign is allowed
  // for decimal only, and hex takes a 0x, 0X, x, X or $ prefix with no sign before it. Nothing may
  // follow the digits. Decimal must fit in int32, while up to eight hex digits wrap, so $FFFFFFFF
  // reads as -1 and $123456789 is refused.
  const NumberCase cases[] = {
      {"0", true, 0},          {"0x0", true, 0},        {"$0", true, 0},
      {"2", true, 2},          {"-1", true, -1},        {" 7", true, 7},
      {"  -0", true, 0},       {"+5", true, 5},         {"08", true, 8},
      {"x1", true, 1},         {"X0", true, 0},         {"0X1f", true, 31},
      {"$FFFFFFFF", true, -1}, {"$7fffffff", true, 2147483647},
      {"2147483647", true, 2147483647},                 {"-2147483648", true, INT32_MIN},
      {"2147483648", false, 0}, {"-2147483649", false, 0},
      {"99999999999999999999", false, 0},               {"$123456789", false, 0},
      {"0x", false, 0},        {"$", false, 0},         {"x", false, 0},
      {"-", false, 0},         {"", false, 0},          {"   ", false, 0},
      {"false", false, 0},     {"off", false, 0},       {"1 ", false, 0},
      {"1a", false, 0},        {"$1g", false, 0},       {"-$1", false, 0},
      {"-x1", false, 0},       {"\t1", false, 0},       {"0x-1", false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("value \"") + c.text + "\"");
    FakeProfileStore store;
    store.AddLine(kFile, "Switches", "StealthMode", c.text);
    TIniFile ini(store, kFile);
    // No numeric case has the value 77, so getting 77 shows that the default was returned.
    EXPECT_EQ(ini.ReadInteger("Switches", "StealthMode", 77), c.isNumber ? c.value : 77);
    // ReadBool returns its default for text that is no number and otherwise value != 0. So "-1"
    // and "$FFFFFFFF" are true, and "off" follows the default.
    EXPECT_EQ(ini.ReadBool("Switches", "StealthMode", true), !c.isNumber || c.value != 0);
    EXPECT_EQ(ini.ReadBool("Switches", "StealthMode", false), c.isNumber && c.value != 0);
  }
}

TEST(IniFile, MissingFileSectionOrKeyReadsTheDefault) {
  FakeProfileStore store;
  store.AddLine(kFile, "Switches", "Other", "0");
  TIniFile ini(store, kFile);
  EXPECT_TRUE(ini.ReadBool("Switches", "StealthMode", true));
  EXPECT_EQ(ini.ReadString("Switches", "Distribution", ""), "");
  EXPECT_EQ(ini.ReadString("Nothing", "Distribution", "d"), "d");
  // A file the store has never seen reads as empty.
  TIniFile missing(store, "C:\\elsewhere\\veltrask.ini");
  EXPECT_TRUE(missing.ReadBool("Switches", "Other", true));
  TStringList list;
  list.Add("stale");
  // ReadSection empties the list even when the file is absent, so "stale" does not survive.
  missing.ReadSection("Ignore Apps", list);
  EXPECT_EQ(list.Count(), 0);
}

TEST(IniFile, SectionAndKeyNamesMatchWithoutRegardToCase) {
  FakeProfileStore store;
  // The section and key are stored in other letter cases than those read, to show that matching
  // ignores case. The returned line keeps the stored key's spelling.
  store.AddLine(kFile, "SWITCHES", "stealthmode", "0");
  store.AddLine(kFile, "EXE Names", "Word", "winword.exe");
  TIniFile ini(store, kFile);
  EXPECT_FALSE(ini.ReadBool("Switches", "StealthMode", true));
  TStringList exeNames;
  ini.ReadSectionValues("EXE names", exeNames);
  ASSERT_EQ(exeNames.Count(), 1);
  EXPECT_EQ(exeNames[0], "Word=winword.exe");
}

TEST(IniFile, ValueIsReadThroughA2048ByteBuffer) {
  FakeProfileStore store;
  store.AddLine(kFile, "Switches", "Distribution", std::string(3000, 'd'));
  TIniFile ini(store, kFile);
  // 2047 is the 2048-byte buffer less its terminating zero; the rest of the 3000 characters is
  // dropped without error.
  EXPECT_EQ(ini.ReadString("Switches", "Distribution", "").size(), 2047u);
}

TEST(IniFile, ReadSectionEmptiesTheListAndAddsTheNamesInFileOrder) {
  FakeProfileStore store;
  for (int i = 0; i < 3; ++i) store.AddLine(kFile, "Ignore Apps", "Entry" + std::to_string(i), "");
  TIniFile ini(store, kFile);
  TStringList list;
  list.Add("old");
  ini.ReadSection("Ignore Apps", list);
  EXPECT_EQ(std::vector<std::string>(list.begin(), list.end()),
            (std::vector<std::string>{"Entry0", "Entry1", "Entry2"}));
}

// Key names past the profile functions' buffer: read through one of 16384 bytes, 1638 whole
// names of this section would fit and the next would come cut to "Ap"; whole, a last entry
// such as Microsoft\Office\Word keeps its application instead of becoming the maker alone.
TEST(IniFile, SectionsPastTheBufferAreReadWholeInBothLists) {
  FakeProfileStore store;
  std::vector<std::string> names;
  // Each name is nine characters plus a terminating zero, so 2000 of them far exceed the
  // 16384-byte buffer.
  for (int i = 0; i < 2000; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "App%06d", i);
    names.push_back(name);
  }
  // This name comes last, so a cut at the buffer's end would fall on it.
  names.push_back("Microsoft\\Office\\Word");
  for (const auto& name : names) {
    store.AddLine(kFile, "Ignore Apps", name, "");
    store.AddLine(kFile, "EXE names", name, std::string(3000, 'v'));
  }
  TIniFile ini(store, kFile);
  TStringList list;
  ini.ReadSection("Ignore Apps", list);
  EXPECT_EQ(std::vector<std::string>(list.begin(), list.end()), names);

  TStringList lines;
  ini.ReadSectionValues("EXE names", lines);
  // The count is 2000 numbered names plus the Office one; none is lost or doubled.
  ASSERT_EQ(lines.Count(), 2001);
  // Values keep their limit of 2047 characters.
  EXPECT_EQ(lines[2000], "Microsoft\\Office\\Word=" + std::string(2047, 'v'));

  // The section's lines come whole, values and all (about 6 MB here).
  TStringList sectionLines;
  sectionLines.Add("stale");
  // ReadSectionLines also empties the list first, so "stale" is gone. Unlike ReadSectionValues, it
  // keeps each value's full 3000 characters.
  ini.ReadSectionLines("EXE names", sectionLines);
  ASSERT_EQ(sectionLines.Count(), 2001);
  EXPECT_EQ(sectionLines[0], names[0] + "=" + std::string(3000, 'v'));
  EXPECT_EQ(sectionLines[2000], "Microsoft\\Office\\Word=" + std::string(3000, 'v'));
}

TEST(IniFile, ReadSectionValuesFollowsTheValuesRules) {
  struct Line {
    const char* key;
    const char* value;
  };
  struct Case {
    const char* what;
    std::vector<std::string> before;
    std::vector<Line> section;
    std::vector<std::string> after;
  };
  // ReadSectionValues merges into the list by name without regard to case. An equal name is
  // replaced at its position, an empty value deletes the line or adds none, and other lines stay.
  // A name repeated in another case adds no second line; the expected line has the later spelling
  // with the first value.
  const Case cases[] = {
      {"keys in file order", {}, {{"B", "b.exe"}, {"A", "a.exe"}}, {"B=b.exe", "A=a.exe"}},
      {"empty value gives no line", {}, {{"A", ""}, {"B", "b.exe"}}, {"B=b.exe"}},
      {"value keeps a further equals sign", {}, {{"A", "x=y.exe"}}, {"A=x=y.exe"}},
      {"a key again in another case gives no second line",
       {},
       {{"Word", "w.exe"}, {"B", "b.exe"}, {"WORD", "other.exe"}},
       {"WORD=w.exe", "B=b.exe"}},
      {"the list is not emptied; an equal name is replaced in place",
       {"keep", "a=old.exe", "z=z.exe"},
       {{"A", "new.exe"}},
       {"keep", "A=new.exe", "z=z.exe"}},
      {"an empty value removes an existing line",
       {"a=old.exe", "b=b.exe"},
       {{"A", ""}},
       {"b=b.exe"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    FakeProfileStore store;
    for (const auto& line : c.section) store.AddLine(kFile, "EXE names", line.key, line.value);
    TIniFile ini(store, kFile);
    TStringList list;
    for (const auto& line : c.before) list.Add(line);
    ini.ReadSectionValues("EXE names", list);
    EXPECT_EQ(std::vector<std::string>(list.begin(), list.end()), c.after);
  }
}

TEST(IniFile, WritesAndTheirFailure) {
  FakeProfileStore store;
  TIniFile ini(store, kFile);
  // WriteBool stores "0" or "1", as the read of SearchForExe below shows.
  ini.WriteBool("Switches", "StealthMode", false);
  ini.WriteBool("Switches", "SearchForExe", true);
  // A write to the key in another letter case replaces the same entry rather than adding one.
  ini.WriteString("Switches", "stealthmode", "0x0");
  EXPECT_EQ(ini.ReadString("Switches", "StealthMode", "-"), "0x0");
  EXPECT_EQ(ini.ReadString("Switches", "SearchForExe", "-"), "1");
  // EraseSection matches the section name without regard to case.
  ini.EraseSection("SWITCHES");
  EXPECT_EQ(store.Find(kFile, "Switches"), nullptr);
  ini.EraseSection("Never There");  // absent: no failure

  // From here on every write to the store fails. Each writing call turns that failure into an
  // EIniFileException naming the file.
  store.FailWrites = true;
  try {
    ini.WriteString("Switches", "Distribution", "x");
    FAIL() << "no exception";
  } catch (const EIniFileException& e) {
    EXPECT_STREQ(e.what(), "Unable to write to C:\\base\\veltrask.ini");
    EXPECT_STREQ(e.ClassName(), "EIniFileException");
  }
  EXPECT_THROW(ini.WriteBool("Switches", "StealthMode", true), EIniFileException);
  EXPECT_THROW(ini.EraseSection("Switches"), EIniFileException);
}

// The profile functions erase one copy of a section per call; a file edited by hand may hold
// "Ignore Apps" more than once, and every copy goes, the others staying as they were.
TEST(IniFile, EraseSectionRemovesEveryCopyOfTheSection) {
  FakeProfileStore store;
  store.AddLine(kFile, "Ignore Apps", "Seen", "");
  store.AddLine(kFile, "Other", "Keep", "1");
  // AddSectionCopy adds a further section with the same name rather than merging into the first.
  store.AddSectionCopy(kFile, "IGNORE APPS", {{"Hidden", ""}});
  store.AddLine(kFile, "Ignore", "Near", "");
  store.AddSectionCopy(kFile, "ignore apps", {{"Third", ""}});
  TIniFile ini(store, kFile);
  TStringList sections;
  // ReadSections lists each copy separately, in file order.
  ini.ReadSections(sections);
  EXPECT_EQ(std::vector<std::string>(sections.begin(), sections.end()),
            (std::vector<std::string>{"Ignore Apps", "Other", "IGNORE APPS", "Ignore",
                                      "ignore apps"}));

  // One EraseSection call removes all three copies; "Ignore" is a different section and stays.
  ini.EraseSection("Ignore Apps");
  EXPECT_EQ(store.SectionNames(kFile), (std::vector<std::string>{"Other", "Ignore"}));
  EXPECT_EQ(ini.ReadString("Other", "Keep", ""), "1");
  // Getting "" rather than "-" shows that the key Near still exists, with an empty value.
  EXPECT_EQ(ini.ReadString("Ignore", "Near", "-"), "");

  store.AddLine(kFile, "Ignore Apps", "Again", "");
  store.AddSectionCopy(kFile, "Ignore Apps", {});
  store.FailWrites = true;
  // With writes failing, the erase throws while copies remain.
  EXPECT_THROW(ini.EraseSection("Ignore Apps"), EIniFileException);
}

}  // namespace
