// The profile functions and the registry layer against the real Win32 of the prefix: the
// settings file's matching rules and limits, and TRegistry's reads of keys and values in both
// views and in any script.
#include <gtest/gtest.h>

#include <algorithm>

#include "common/IniFile.h"
#include "ports/Exceptions.h"
#include "tests/wine/harness/Driver.h"
#include "winlayer/system/AnsiCodec.h"
#include "winlayer/system/ProfileFunctions.h"
#include "winlayer/system/Win32Registry.h"

namespace {

class ProfileTest : public ::testing::Test {
protected:
  void SetUp() override {
    ini_ = wt::FreshWorkFolder(wt::CurrentTestName()) + "\\VELTRASK.INI";
  }
  ProfileFunctions profiles_;
  std::string ini_;
};

TEST_F(ProfileTest, SectionsAndKeysMatchWithoutCase) {
  wt::WriteFile(ini_,
                "[EXE Names]\r\nWord=winword.exe\r\nCalc=calc=x.exe\r\n"
                "[Switches]\r\nStealthMode=0\r\n");
  EXPECT_EQ(profiles_.ReadValue(ini_, "EXE names", "word", ""), "winword.exe");
  EXPECT_EQ(profiles_.ReadValue(ini_, "exe NAMES", "Calc", ""), "calc=x.exe");
  EXPECT_EQ(profiles_.ReadValue(ini_, "SWITCHES", "stealthmode", "1"), "0");
  EXPECT_EQ(profiles_.ReadKeyNames(ini_, "EXE names"), (std::vector<std::string>{"Word", "Calc"}));
}

TEST_F(ProfileTest, MissingFileSectionOrKeyGivesTheDefault) {
  EXPECT_EQ(profiles_.ReadValue(ini_, "Switches", "UseIgnoreList", "dflt"), "dflt");
  EXPECT_TRUE(profiles_.ReadKeyNames(ini_, "Ignore Apps").empty());
  wt::WriteFile(ini_, "[Switches]\r\nStealthMode=0\r\n");
  EXPECT_EQ(profiles_.ReadValue(ini_, "Switches", "Distribution", ""), "");
  EXPECT_EQ(profiles_.ReadValue(ini_, "Other", "StealthMode", "d"), "d");
}

TEST_F(ProfileTest, WritesReplaceEraseAndCreateTheFile) {
  EXPECT_TRUE(profiles_.WriteValue(ini_, "Ignore Apps", "Microsoft", ""));
  EXPECT_TRUE(wt::FileExists(ini_));
  EXPECT_TRUE(profiles_.WriteValue(ini_, "Ignore Apps", "Adobe", ""));
  EXPECT_TRUE(profiles_.WriteValue(ini_, "Switches", "StealthMode", "1"));
  EXPECT_TRUE(profiles_.WriteValue(ini_, "switches", "STEALTHMODE", "0"));
  EXPECT_EQ(profiles_.ReadValue(ini_, "Switches", "StealthMode", ""), "0");
  EXPECT_EQ(profiles_.ReadKeyNames(ini_, "Switches").size(), 1u);
  EXPECT_EQ(profiles_.ReadKeyNames(ini_, "Ignore Apps"),
            (std::vector<std::string>{"Microsoft", "Adobe"}));

  EXPECT_TRUE(profiles_.EraseSection(ini_, "IGNORE APPS"));
  EXPECT_TRUE(profiles_.ReadKeyNames(ini_, "Ignore Apps").empty());
  EXPECT_EQ(wt::ReadFile(ini_).find("Ignore"), std::string::npos);
  EXPECT_TRUE(profiles_.EraseSection(ini_, "Never There"));
  EXPECT_EQ(profiles_.ReadValue(ini_, "Switches", "StealthMode", ""), "0");
}

TEST_F(ProfileTest, AWriteThatCannotBeDoneReportsFailure) {
  EXPECT_FALSE(profiles_.WriteValue(ini_ + "\\missing\\x.ini", "S", "k", "v"));
}

TEST_F(ProfileTest, BufferLimits) {
  const std::string longValue(3000, 'v');
  wt::WriteFile(ini_, "[Switches]\r\nDistribution=" + longValue + "\r\n");
  EXPECT_EQ(profiles_.ReadValue(ini_, "Switches", "Distribution", ""), std::string(2047, 'v'));
  EXPECT_EQ(profiles_.ReadValue(ini_, "Switches", "Distribution", "", 10), std::string(9, 'v'));

  std::string section = "[Ignore Apps]\r\n";
  for (int i = 0; i < 100; ++i) section += "Maker" + std::to_string(100 + i) + "=\r\n";
  wt::WriteFile(ini_, section);
  bool complete = false;
  EXPECT_EQ(profiles_.ReadKeyNames(ini_, "Ignore Apps", 16384, &complete).size(), 100u);
  EXPECT_TRUE(complete);
  // 9 bytes per name: 40 bytes hold four names and a part of the fifth.
  const auto cut = profiles_.ReadKeyNames(ini_, "Ignore Apps", 40, &complete);
  EXPECT_FALSE(complete);
  ASSERT_GE(cut.size(), 4u);
  EXPECT_LE(cut.size(), 5u);
  EXPECT_EQ(cut[0], "Maker100");
  EXPECT_EQ(cut[3], "Maker103");
}

// A file edited by hand may hold a section twice: reads and writes find its first copy, and
// one erase removes one copy. Every copy is named among the file's sections.
TEST_F(ProfileTest, ASectionThatStandsTwiceIsErasedOneCopyPerCall) {
  wt::WriteFile(ini_,
                "[Ignore Apps]\r\nSeen=\r\n[Other]\r\nKeep=1\r\n"
                "[IGNORE APPS]\r\nHidden=\r\n[ignore apps]\r\nThird=\r\n");
  EXPECT_EQ(profiles_.ReadKeyNames(ini_, "Ignore Apps"), std::vector<std::string>{"Seen"});
  bool complete = false;
  EXPECT_EQ(profiles_.ReadSectionNames(ini_, 16384, &complete),
            (std::vector<std::string>{"Ignore Apps", "Other", "IGNORE APPS", "ignore apps"}));
  EXPECT_TRUE(complete);
  profiles_.ReadSectionNames(ini_, 20, &complete);
  EXPECT_FALSE(complete);

  EXPECT_TRUE(profiles_.EraseSection(ini_, "Ignore Apps"));
  EXPECT_EQ(profiles_.ReadKeyNames(ini_, "Ignore Apps"), std::vector<std::string>{"Hidden"});
  EXPECT_TRUE(profiles_.WriteValue(ini_, "Ignore Apps", "New", ""));
  EXPECT_EQ(wt::ReadFile(ini_),
            "[Other]\r\nKeep=1\r\n[IGNORE APPS]\r\nHidden=\r\nNew=\r\n"
            "[ignore apps]\r\nThird=\r\n");

  // The settings file object erases every copy, and nothing else.
  TIniFile ini(profiles_, ini_);
  ini.EraseSection("Ignore Apps");
  EXPECT_EQ(wt::ReadFile(ini_), "[Other]\r\nKeep=1\r\n");
}

// The profile functions hand their texts on as counted strings of at most 32766 characters: a
// longer key or value is written as other bytes, or not at all, and the call still reports
// success. Up to that length a text comes through whole.
TEST_F(ProfileTest, KeysAndValuesUpTo32766CharactersAreWrittenWhole) {
  const std::string longest(32766, 'k');
  EXPECT_TRUE(profiles_.WriteValue(ini_, "Ignore Apps", longest, ""));
  EXPECT_TRUE(profiles_.WriteValue(ini_, "Switches", "Distribution", longest));
  EXPECT_EQ(wt::ReadFile(ini_), "[Ignore Apps]\r\n" + longest + "=\r\n[Switches]\r\nDistribution=" +
                                    longest + "\r\n");

  const std::string tooLong(32767, 'k');
  ASSERT_TRUE(DeleteFileA(ini_.c_str()));
  profiles_.WriteValue(ini_, "Ignore Apps", tooLong, "");
  profiles_.WriteValue(ini_, "Switches", "Distribution", tooLong);
  const std::string written = wt::ReadFile(ini_);
  EXPECT_EQ(written.find(tooLong), std::string::npos) << "stored whole after all: " << written.size();
}

// A file edited by hand can hold a longer key all the same: it is listed with the section's keys
// but not found by name (its value reads as the default); the section's lines give it whole,
// with its value, also through the settings file object past the 16384-byte buffer.
TEST_F(ProfileTest, AKeyTooLongToBeFoundByNameComesWholeWithTheSectionsLines) {
  const std::string tooLong(40000, 'k'), longest(32766, 'k');
  wt::WriteFile(ini_, "[EXE names]\r\nB=b.exe\r\n" + tooLong + "=long.exe\r\n" + longest +
                          "=fits.exe\r\n[Other]\r\nKeep=1\r\n");
  EXPECT_EQ(profiles_.ReadKeyNames(ini_, "EXE names", 131072),
            (std::vector<std::string>{"B", tooLong, longest}));
  EXPECT_EQ(profiles_.ReadValue(ini_, "EXE names", tooLong, "default"), "default");
  EXPECT_EQ(profiles_.ReadValue(ini_, "EXE names", longest, "default"), "fits.exe");

  const std::vector<std::string> lines{"B=b.exe", tooLong + "=long.exe", longest + "=fits.exe"};
  bool complete = false;
  EXPECT_EQ(profiles_.ReadSectionLines(ini_, "exe NAMES", 131072, &complete), lines);
  EXPECT_TRUE(complete);
  const auto cut = profiles_.ReadSectionLines(ini_, "EXE names", 100, &complete);
  EXPECT_FALSE(complete);
  ASSERT_FALSE(cut.empty());
  EXPECT_EQ(cut[0], "B=b.exe");
  EXPECT_TRUE(profiles_.ReadSectionLines(ini_, "Missing", 100, &complete).empty());
  EXPECT_TRUE(complete);

  TIniFile ini(profiles_, ini_);
  TStringList list;
  ini.ReadSectionLines("EXE names", list);
  EXPECT_EQ(std::vector<std::string>(list.begin(), list.end()), lines);
}

// Key names past the 16384-byte buffer: the settings file object reads them all, the last one
// whole.
TEST_F(ProfileTest, TheSettingsFileObjectReadsASectionPastTheBufferWhole) {
  std::string text = "[Ignore Apps]\r\n";
  std::vector<std::string> names;
  for (int i = 0; i < 2000; ++i) names.push_back("Maker" + std::to_string(10000 + i));
  names.push_back("Microsoft\\Office\\Word");
  for (const auto& name : names) text += name + "=\r\n";
  wt::WriteFile(ini_, text);
  TIniFile ini(profiles_, ini_);
  TStringList list;
  ini.ReadSection("ignore apps", list);
  EXPECT_EQ(std::vector<std::string>(list.begin(), list.end()), names);
}

class RegistryTest : public ::testing::Test {
protected:
  RegistryTest() : fixture_(wt::CurrentTestName()) {}
  std::string Key(const std::string& path) const { return "\\" + fixture_.KeyPath() + "\\" + path; }
  wt::RegistryFixture fixture_;
  Win32Registry reg_;
};

TEST_F(RegistryTest, OpensExistingKeysOnlyAndNeverCreates) {
  fixture_.AddKey("Software\\Maker\\App\\1.0");
  EXPECT_TRUE(reg_.OpenKey(Key("Software\\Maker")));
  EXPECT_TRUE(reg_.HasSubKeys());
  EXPECT_FALSE(reg_.OpenKey(Key("Software\\Missing")));
  EXPECT_TRUE(reg_.HasSubKeys());  // a failed open leaves the current key as it was
  std::vector<std::string> names;
  reg_.GetKeyNames(names);
  EXPECT_EQ(names, std::vector<std::string>{"App"});
  reg_.CloseKey();
  EXPECT_FALSE(reg_.HasSubKeys());

  HKEY probe = nullptr;
  EXPECT_NE(RegOpenKeyExA(HKEY_CURRENT_USER, (fixture_.KeyPath() + "\\Software\\Missing").c_str(),
                          0, KEY_READ, &probe),
            ERROR_SUCCESS);
  EXPECT_TRUE(reg_.OpenKey(Key("Software\\Maker\\App\\1.0")));
  EXPECT_FALSE(reg_.HasSubKeys());
}

TEST_F(RegistryTest, KeyNamesInEnumerationOrder) {
  const std::vector<std::string> made = {"2.0", "{2.0}", "x.dll", "X.DLL2", "Settings", "1.0"};
  for (const auto& name : made) fixture_.AddKey("Software\\M\\A\\" + name);
  ASSERT_TRUE(reg_.OpenKey(Key("Software\\M\\A")));
  std::vector<std::string> names;
  reg_.GetKeyNames(names);
  std::vector<std::string> enumerated;
  char name[256];
  HKEY key = nullptr;
  RegOpenKeyExA(HKEY_CURRENT_USER, (fixture_.KeyPath() + "\\Software\\M\\A").c_str(), 0, KEY_READ,
                &key);
  for (DWORD i = 0;; ++i) {
    DWORD length = sizeof name;
    if (RegEnumKeyExA(key, i, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
      break;
    enumerated.push_back(name);
  }
  RegCloseKey(key);
  EXPECT_EQ(names, enumerated);
  EXPECT_EQ(names.size(), made.size());
}

TEST_F(RegistryTest, ReadStringKinds) {
  const std::string path = "Software\\Values";
  fixture_.SetString(path, "Plain", "C:\\app\\app.exe");
  fixture_.SetValue(path, "Expand", REG_EXPAND_SZ, std::string("%SystemRoot%\\x.exe\0", 19));
  fixture_.SetValue(path, "Nul", REG_SZ, std::string("before\0after\0", 13));
  fixture_.SetValue(path, "NoTerminator", REG_SZ, "bare");
  fixture_.SetValue(path, "Number", REG_DWORD, std::string("\x01\x00\x00\x00", 4));
  fixture_.SetValue(path, "EmptyBinary", REG_BINARY, "");
  fixture_.SetValue(path, "", REG_BINARY, "\x01");

  EXPECT_EQ(reg_.ReadString("Plain"), "");  // no key current
  ASSERT_TRUE(reg_.OpenKey(Key(path)));
  EXPECT_EQ(reg_.ReadString("Plain"), "C:\\app\\app.exe");
  EXPECT_EQ(reg_.ReadString("Expand"), "%SystemRoot%\\x.exe");
  EXPECT_EQ(reg_.ReadString("Nul"), "before");
  EXPECT_EQ(reg_.ReadString("NoTerminator"), "bare");
  EXPECT_EQ(reg_.ReadString("Missing"), "");
  EXPECT_EQ(reg_.ReadString("EmptyBinary"), "");
  try {
    reg_.ReadString("Number");
    ADD_FAILURE() << "a number read as text";
  } catch (const ERegistryException& e) {
    EXPECT_STREQ(e.ClassName(), "ERegistryException");
    EXPECT_EQ(e.Message(), "Invalid data type for 'Number'");
  }
  try {
    reg_.ReadString("");
    ADD_FAILURE() << "binary default value read as text";
  } catch (const ERegistryException& e) {
    EXPECT_EQ(e.Message(), "Invalid data type for ''");
  }
}

// Key names of 255 characters, the longest a key may have, three levels deep: the open, the
// sub-key test, the names and the values all work whatever the path's length, names of ANSI
// characters come as their UTF-8 form and open by it, and a missing level, deep or shallow,
// still fails the open.
TEST_F(RegistryTest, PathsOfAnyLengthOpen) {
  const AnsiCodec codec;
  const std::string maker = "Caf\xe9 \x80" + std::string(249, 'M');
  const std::string version = "1." + std::string(253, '0');
  const std::string application = "Software\\" + maker + "\\" + std::string(255, 'A');
  fixture_.SetString(application + "\\" + version, "", "C:\\app\\app.exe");

  ASSERT_TRUE(reg_.OpenKey(Key("Software")));
  std::vector<std::string> names;
  reg_.GetKeyNames(names);
  EXPECT_EQ(names, std::vector<std::string>{codec.AnsiToUtf8(maker)});
  EXPECT_FALSE(reg_.OpenKey(Key(application))) << "an ANSI path is no UTF-8 path";
  ASSERT_TRUE(reg_.OpenKey(Key(codec.AnsiToUtf8(application))));
  EXPECT_TRUE(reg_.HasSubKeys());
  names.clear();
  reg_.GetKeyNames(names);
  EXPECT_EQ(names, std::vector<std::string>{version});
  for (const std::string& missing :
       {"Software\\" + maker + "\\Gone\\" + std::string(255, 'A'),
        application + "\\" + version + "\\Gone"}) {
    EXPECT_FALSE(reg_.OpenKey(Key(codec.AnsiToUtf8(missing)))) << missing.size();
    EXPECT_TRUE(reg_.HasSubKeys()) << "the current key changed";
  }
  ASSERT_TRUE(reg_.OpenKey(Key(codec.AnsiToUtf8(application + "\\" + version))));
  EXPECT_FALSE(reg_.HasSubKeys());
  EXPECT_EQ(reg_.ReadString(""), "C:\\app\\app.exe");
}

// Keys named in scripts that the ANSI code page cannot hold: each comes by its own name and opens
// by it, where the ANSI functions gave AuOmega (a key that does not exist) and AuOd\xf6n twice.
// The code page's conversion gives the look-alikes that the findings then hold.
TEST_F(RegistryTest, NamesAndValuesInAnyScript) {
  const std::string odon = "AuOd\xc3\xb6n";
  const std::string odonAccent = "Au\xc5\x90" "d\xc3\xb6n";
  const std::string omega = "Au\xce\xa9mega";
  fixture_.AddKeyUtf8("Software\\" + odon + "\\App");
  fixture_.AddKeyUtf8("Software\\" + odonAccent + "\\Tool");
  fixture_.AddKeyUtf8("Software\\" + omega + "\\Omega");
  const std::string values = "Software\\" + omega + "\\Omega";
  fixture_.SetTextUtf8(values, "", REG_EXPAND_SZ, "%ProgramFiles%\\\xce\xa9" "dir\\x.exe");
  fixture_.SetTextUtf8(values, "Plain", REG_SZ, "C:\\\xce\xa9" "dir\\x.exe");
  fixture_.SetTextUtf8(values, "\xce\xa9name", REG_SZ, "named");
  fixture_.SetValue("Software\\Numbers", "Number", REG_DWORD, std::string("\x01\x00\x00\x00", 4));

  ASSERT_TRUE(reg_.OpenKey(Key("Software")));
  std::vector<std::string> names;
  reg_.GetKeyNames(names);
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{odon, odonAccent, omega, "Numbers"}));
  for (const auto& [maker, application] :
       {std::pair{odon, "App"}, std::pair{odonAccent, "Tool"}, std::pair{omega, "Omega"}}) {
    ASSERT_TRUE(reg_.OpenKey(Key("Software\\" + maker))) << maker;
    names.clear();
    reg_.GetKeyNames(names);
    EXPECT_EQ(names, std::vector<std::string>{application}) << maker;
  }
  EXPECT_FALSE(reg_.OpenKey(Key("Software\\AuOmega")));

  const AnsiCodec codec;
  EXPECT_EQ(codec.Utf8ToAnsi(omega), "AuOmega");
  EXPECT_EQ(codec.Utf8ToAnsi(odonAccent), "AuOd\xf6n");
  EXPECT_EQ(codec.Utf8ToAnsi(odon), "AuOd\xf6n");

  ASSERT_TRUE(reg_.OpenKey(Key(values)));
  const RegistryString expandable = reg_.ReadStringUtf8("");
  EXPECT_EQ(expandable.Utf8, "%ProgramFiles%\\\xce\xa9" "dir\\x.exe");
  EXPECT_TRUE(expandable.Expandable);
  const RegistryString plain = reg_.ReadStringUtf8("Plain");
  EXPECT_EQ(plain.Utf8, "C:\\\xce\xa9" "dir\\x.exe");
  EXPECT_FALSE(plain.Expandable);
  EXPECT_EQ(reg_.ReadStringUtf8("\xce\xa9name").Utf8, "named");
  EXPECT_EQ(reg_.ReadStringUtf8("Missing").Utf8, "");
  EXPECT_EQ(reg_.ReadString("Plain"), "C:\\Odir\\x.exe");  // the ANSI read, as it always was
  reg_.CloseKey();
  EXPECT_EQ(reg_.ReadStringUtf8("Plain").Utf8, "");  // no key current
  ASSERT_TRUE(reg_.OpenKey(Key("Software\\Numbers")));
  EXPECT_THROW(reg_.ReadStringUtf8("Number"), ERegistryException);
}

// The prefix holds both views, as 64-bit Windows does: the 64-bit view shows the 32-bit view's
// node Software\Wow6432Node, the 32-bit view does not. A fresh reader reads the 64-bit view.
TEST_F(RegistryTest, RootLocalMachineInEachView) {
  const auto softwareKeyNames = [&](Win32Registry& reg) {
    std::vector<std::string> names;
    EXPECT_TRUE(reg.OpenKey("\\Software"));
    EXPECT_TRUE(reg.HasSubKeys());
    reg.GetKeyNames(names);
    return names;
  };
  const auto holdsViewNode = [](const std::vector<std::string>& names) {
    return std::find(names.begin(), names.end(), "Wow6432Node") != names.end();
  };
  reg_.SetRootKey(RegistryRoot::LocalMachine);
  EXPECT_TRUE(holdsViewNode(softwareKeyNames(reg_)));
  reg_.SetView(RegistryView::Bits32);
  EXPECT_FALSE(holdsViewNode(softwareKeyNames(reg_)));
  reg_.SetView(RegistryView::Bits64);
  EXPECT_TRUE(holdsViewNode(softwareKeyNames(reg_)));
}

TEST(AnsiCodecTest, RoundTripsTheCodePage) {
  AnsiCodec codec;
  ASSERT_EQ(GetACP(), 1252u) << "the prefix's ANSI code page";
  EXPECT_EQ(codec.AnsiToUtf8("Caf\xe9 \x80"), "Caf\xc3\xa9 \xe2\x82\xac");
  EXPECT_EQ(codec.Utf8ToAnsi("Caf\xc3\xa9 \xe2\x82\xac"), "Caf\xe9 \x80");
  std::string all;
  for (int c = 1; c < 256; ++c) all.push_back(static_cast<char>(c));
  EXPECT_EQ(codec.Utf8ToAnsi(codec.AnsiToUtf8(all)), all);
  EXPECT_EQ(codec.AnsiToUtf8(""), "");
  EXPECT_EQ(codec.Utf8ToAnsi("\xe4\xb8\xad"), "?");  // no such character in the code page
}

}  // namespace
