// The Scan Setup page of pelvorin.exe, driven as a user drives it: typing into the edits,
// pressing the buttons, ticking the boxes, answering the message boxes, resizing and closing
// the window; then the settings file VELTRASK.INI is read back.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/wine/admin/setup/SetupPageFixture.h"

namespace setup_test {
namespace {

using Lines = std::vector<std::string>;

const char* const kSampleIni =
    "[Ignore Apps]\r\n"
    "Zeta=\r\n"
    "Acme\\Editor=leftover\r\n"
    "[Switches]\r\n"
    "UseIgnoreList=0\r\n"
    "SearchForExe=1\r\n"
    "StealthMode=off\r\n"
    "Distribution=2026-12\r\n"
    "Comment=hand-written\r\n"
    "[EXE names]\r\n"
    "Editor=editor.exe\r\n"
    "Empty=\r\n"
    "Calc=calc.exe=x\r\n"
    "[Other]\r\n"
    "Keep=me\r\n";

TEST_F(SetupPageTest, NoSettingsFileGivesTheDefaultsAndACloseWithoutEditsCreatesNone) {
  StartAndShowPage();
  EXPECT_TRUE(ListBoxItems(page_.IgnoreLB).empty());
  EXPECT_TRUE(ListBoxItems(page_.ExeNamesLB).empty());
  EXPECT_TRUE(IsChecked(page_.UseIgnoreCB));
  EXPECT_TRUE(IsChecked(page_.ScanForExeCB));
  EXPECT_TRUE(IsChecked(page_.StealthModeCB));
  EXPECT_EQ(wt::Text(page_.DistributionEB), "");
  PressClose();
  ExpectExitZero();
  EXPECT_FALSE(wt::FileExists(IniPath()));
}

TEST_F(SetupPageTest, LoadsTheFileAndATagEditRewritesOnlySwitches) {
  ASSERT_TRUE(wt::WriteFile(IniPath(), kSampleIni));
  StartAndShowPage();
  EXPECT_EQ(ListBoxItems(page_.IgnoreLB), (Lines{"Acme\\Editor", "Zeta"}));
  EXPECT_EQ(ListBoxItems(page_.ExeNamesLB), (Lines{"Calc=calc.exe=x", "Editor=editor.exe"}));
  EXPECT_FALSE(IsChecked(page_.UseIgnoreCB));
  EXPECT_TRUE(IsChecked(page_.ScanForExeCB));
  EXPECT_TRUE(IsChecked(page_.StealthModeCB));  // a word is no number: on
  EXPECT_EQ(wt::Text(page_.DistributionEB), "2026-12");

  Type(page_.DistributionEB, "-b");
  CloseFromFrame();
  ExpectExitZero();

  const IniSections file = ParseIni(wt::ReadFile(IniPath()));
  EXPECT_EQ(file.at("Switches"), (Lines{"UseIgnoreList=0", "SearchForExe=1", "StealthMode=1",
                                        "Distribution=2026-12-b"}));
  EXPECT_EQ(file.at("Ignore Apps"), (Lines{"Zeta=", "Acme\\Editor=leftover"}));
  EXPECT_EQ(file.at("EXE names"), (Lines{"Editor=editor.exe", "Empty=", "Calc=calc.exe=x"}));
  EXPECT_EQ(file.at("Other"), (Lines{"Keep=me"}));
}

TEST_F(SetupPageTest, LoadingAloneNeverWrites) {
  ASSERT_TRUE(wt::WriteFile(IniPath(), kSampleIni));
  StartAndShowPage();  // loading turns UseIgnoreCB off, which fires its click event
  PressClose();
  ExpectExitZero();
  EXPECT_EQ(wt::ReadFile(IniPath()), kSampleIni);
}

TEST_F(SetupPageTest, EntriesTheirMessagesAndTheirWayThroughTheFile) {
  StartAndShowPage();

  // Missing inputs: one "ERROR" box each, with an OK button and no icon.
  Press(page_.AddBtn);
  ExpectBoxAndOk("ERROR", "You must enter an Application Maker", false);
  Press(page_.AddExeBtn);
  ExpectBoxAndOk("ERROR", "You must enter an Application name", false);
  Type(page_.ApplicationEB, "Editor");
  Press(page_.AddBtn);
  ExpectBoxAndOk("ERROR", "You must enter an Application Maker", false);
  Press(page_.AddExeBtn);
  ExpectBoxAndOk("ERROR", "You must enter an EXE file name", false);

  // Entries as typed; the edits keep their texts.
  Type(page_.MakerEB, "Acme");
  Press(page_.AddBtn);
  Type(page_.ExeNameEB, "editor.exe");
  Press(page_.AddExeBtn);
  Erase(page_.ApplicationEB);
  Press(page_.AddBtn);
  ExpectNoBox();
  Erase(page_.MakerEB);
  Type(page_.MakerEB, "Microsoft");
  Type(page_.ApplicationEB, "Office\\Word");
  Press(page_.AddBtn);
  EXPECT_EQ(ListBoxItems(page_.IgnoreLB), (Lines{"Acme", "Acme\\Editor", "Microsoft\\Office\\Word"}));
  EXPECT_EQ(ListBoxItems(page_.ExeNamesLB), (Lines{"Editor=editor.exe"}));
  EXPECT_EQ(wt::Text(page_.MakerEB), "Microsoft");

  // Texts the settings file could not give back are refused.
  Type(page_.ApplicationEB, "=2");
  Press(page_.AddBtn);
  ExpectBoxAndOk("ERROR", "An Ignore List entry can't contain \"=\"", false);
  Erase(page_.ApplicationEB);
  Type(page_.ApplicationEB, "=Word");
  Press(page_.AddExeBtn);
  ExpectBoxAndOk("ERROR", "An Application name can't begin with \"=\"", false);
  EXPECT_EQ(ListBoxItems(page_.IgnoreLB).size(), 3u);
  EXPECT_EQ(ListBoxItems(page_.ExeNamesLB).size(), 1u);

  // Deleting the selected entry; afterwards none is selected, and Delete does nothing.
  ClickEntry(page_.IgnoreLB, 0);
  Press(page_.DeleteBtn);
  EXPECT_EQ(ListBoxItems(page_.IgnoreLB), (Lines{"Acme\\Editor", "Microsoft\\Office\\Word"}));
  Press(page_.DeleteBtn);
  Press(page_.DelExeBtn);
  EXPECT_EQ(ListBoxItems(page_.IgnoreLB).size(), 2u);
  EXPECT_EQ(ListBoxItems(page_.ExeNamesLB).size(), 1u);

  CloseFromFrame();
  ExpectExitZero();
  const std::string text = wt::ReadFile(IniPath());
  const IniSections file = ParseIni(text);
  EXPECT_EQ(file.at("Ignore Apps"), (Lines{"Acme\\Editor=", "Microsoft\\Office\\Word="}));
  EXPECT_EQ(file.at("EXE Names"), (Lines{"Editor=editor.exe"}));
  EXPECT_EQ(file.count("Switches"), 0u);

  // The next start shows the same entries.
  StartAndShowPage();
  EXPECT_EQ(ListBoxItems(page_.IgnoreLB), (Lines{"Acme\\Editor", "Microsoft\\Office\\Word"}));
  EXPECT_EQ(ListBoxItems(page_.ExeNamesLB), (Lines{"Editor=editor.exe"}));
  PressClose();
  ExpectExitZero();
  EXPECT_EQ(wt::ReadFile(IniPath()), text);
}

TEST_F(SetupPageTest, EntriesEqualWithoutRegardToCaseBecomeOneKey) {
  ASSERT_TRUE(wt::WriteFile(IniPath(), "[EXE names]\r\nCalc=calc.exe=x\r\n"));
  StartAndShowPage();
  Type(page_.MakerEB, "Acme");
  Press(page_.AddBtn);
  Erase(page_.MakerEB);
  Type(page_.MakerEB, "ACME");
  Press(page_.AddBtn);
  Type(page_.ApplicationEB, "Editor");
  Type(page_.ExeNameEB, "first.exe");
  Press(page_.AddExeBtn);
  Erase(page_.ApplicationEB);
  Erase(page_.ExeNameEB);
  Type(page_.ApplicationEB, "EDITOR");
  Type(page_.ExeNameEB, "second.exe");
  Press(page_.AddExeBtn);
  ASSERT_EQ(ListBoxItems(page_.IgnoreLB).size(), 2u);
  const Lines exeNames = ListBoxItems(page_.ExeNamesLB);
  ASSERT_EQ(exeNames.size(), 3u);
  PressClose();
  ExpectExitZero();

  const IniSections file = ParseIni(wt::ReadFile(IniPath()));
  ASSERT_EQ(file.at("Ignore Apps").size(), 1u);
  ASSERT_EQ(file.at("EXE Names").size(), 2u);
  // The entry that stands later in the list gives the value; "=" after the first stays.
  const std::string later = exeNames[2].substr(exeNames[2].find('='));
  EXPECT_EQ(file.at("EXE Names")[0], "Calc=calc.exe=x");
  EXPECT_EQ(file.at("EXE Names")[1].substr(file.at("EXE Names")[1].find('=')), later);

  StartAndShowPage();
  EXPECT_EQ(ListBoxItems(page_.IgnoreLB).size(), 1u);
  EXPECT_EQ(ListBoxItems(page_.ExeNamesLB).size(), 2u);
  PressClose();
  ExpectExitZero();
}

TEST_F(SetupPageTest, SwitchesTickedBackAndForthAreStillRewritten) {
  ASSERT_TRUE(wt::WriteFile(IniPath(), "[Switches]\r\nSearchForExe=0x0\r\nExtra=1\r\n"));
  StartAndShowPage();
  EXPECT_FALSE(IsChecked(page_.ScanForExeCB));
  Tick(page_.UseIgnoreCB);
  Tick(page_.UseIgnoreCB);
  Tick(page_.StealthModeCB);
  PressClose();
  ExpectExitZero();
  EXPECT_EQ(ParseIni(wt::ReadFile(IniPath())).at("Switches"),
            (Lines{"UseIgnoreList=1", "SearchForExe=0", "StealthMode=0", "Distribution="}));
}

TEST_F(SetupPageTest, AFailedWriteShowsTheErrorKeepsTheWindowAndTheNextCloseWritesAll) {
  StartAndShowPage();
  Type(page_.MakerEB, "Acme");
  Press(page_.AddBtn);
  Tick(page_.StealthModeCB);
  // A folder where the settings file should be: the profile functions cannot write it.
  ASSERT_TRUE(wt::MakeFolders(IniPath()));

  CloseFromFrame();
  ExpectBoxAndOk("Veltrask Admin", "Unable to write to " + folder_ + "\\VELTRASK.INI.", true);
  EXPECT_TRUE(app_->Running());
  EXPECT_TRUE(IsWindow(main_) && wt::IsShown(main_));
  PressClose();  // still failing: the same box again
  ExpectBoxAndOk("Veltrask Admin", "Unable to write to " + folder_ + "\\VELTRASK.INI.", true);
  EXPECT_TRUE(app_->Running());

  ASSERT_TRUE(wt::RemoveTree(IniPath()));
  PressClose();
  ExpectExitZero();
  const IniSections file = ParseIni(wt::ReadFile(IniPath()));
  EXPECT_EQ(file.at("Ignore Apps"), (Lines{"Acme="}));
  EXPECT_EQ(file.at("Switches"),
            (Lines{"UseIgnoreList=1", "SearchForExe=1", "StealthMode=0", "Distribution="}));
}

TEST_F(SetupPageTest, SectionsBeyondTheReadingBuffersLoseNothingWhenSaved) {
  // About 24 KB of key names in each list section, and a tag of 3000 characters: more than
  // the profile functions' usual buffers hold.
  std::string ini = "[Ignore Apps]\r\n";
  Lines ignore, exeNames;
  for (int i = 0; i < 200; ++i) {
    const std::string name = "Maker " + std::to_string(1000 + i) + std::string(110, 'm');
    ini += name + "=\r\n";
    ignore.push_back(name);
  }
  ini += "[EXE names]\r\n";
  for (int i = 0; i < 200; ++i) {
    const std::string line = "App " + std::to_string(1000 + i) + std::string(110, 'a') + "=" +
                             std::to_string(i) + ".exe";
    ini += line + "\r\n";
    exeNames.push_back(line);
  }
  const std::string tag(3000, 't');
  ini += "[Switches]\r\nDistribution=" + tag + "\r\n";
  ASSERT_TRUE(wt::WriteFile(IniPath(), ini));

  StartAndShowPage();
  EXPECT_EQ(ListBoxItems(page_.IgnoreLB), ignore);
  EXPECT_EQ(ListBoxItems(page_.ExeNamesLB), exeNames);
  EXPECT_EQ(wt::Text(page_.DistributionEB).size(), tag.size());

  // Every section rewritten.
  Type(page_.MakerEB, "Zeta");
  Press(page_.AddBtn);
  Type(page_.ApplicationEB, "Zeta");
  Type(page_.ExeNameEB, "zeta.exe");
  Press(page_.AddExeBtn);
  Tick(page_.UseIgnoreCB);
  PressClose();
  ExpectExitZero();

  const IniSections file = ParseIni(wt::ReadFile(IniPath()));
  Lines ignoreKeys;
  for (const auto& name : ignore) ignoreKeys.push_back(name + "=");
  ignoreKeys.push_back("Zeta=");
  exeNames.push_back("Zeta=zeta.exe");
  EXPECT_EQ(file.at("Ignore Apps"), ignoreKeys);
  EXPECT_EQ(file.at("EXE Names"), exeNames);
  EXPECT_EQ(file.at("Switches"), (Lines{"UseIgnoreList=0", "SearchForExe=1", "StealthMode=1",
                                        "Distribution=" + tag}));
}

// A file edited by hand holds "Ignore Apps" and "Switches" twice. The page shows the first
// copies; after the save each rewritten section stands once, holding what the page showed.
TEST_F(SetupPageTest, ASectionThatStandsTwiceIsSavedOnceAsThePageShowedIt) {
  ASSERT_TRUE(wt::WriteFile(IniPath(),
                            "[Ignore Apps]\r\nSeen=\r\n"
                            "[Switches]\r\nStealthMode=0\r\n"
                            "[Other]\r\nKeep=me\r\n"
                            "[IGNORE APPS]\r\nHidden=\r\nMicrosoft=\r\n"
                            "[EXE names]\r\nEditor=editor.exe\r\n"
                            "[Switches]\r\nUseIgnoreList=0\r\n"
                            "[EXE names]\r\nHidden=hidden.exe\r\n"));
  StartAndShowPage();
  EXPECT_EQ(ListBoxItems(page_.IgnoreLB), Lines{"Seen"});
  EXPECT_TRUE(IsChecked(page_.UseIgnoreCB));
  EXPECT_FALSE(IsChecked(page_.StealthModeCB));
  Type(page_.MakerEB, "Acme");
  Press(page_.AddBtn);
  Type(page_.DistributionEB, "T");
  PressClose();
  ExpectExitZero();

  const std::string text = wt::ReadFile(IniPath());
  EXPECT_EQ(SectionOrder(text),
            (Lines{"Other", "EXE names", "EXE names", "Ignore Apps", "Switches"}));
  const IniSections file = ParseIni(text);
  EXPECT_EQ(file.at("Ignore Apps"), (Lines{"Acme=", "Seen="}));
  EXPECT_EQ(file.at("Switches"),
            (Lines{"UseIgnoreList=1", "SearchForExe=1", "StealthMode=0", "Distribution=T"}));

  StartAndShowPage();
  EXPECT_EQ(ListBoxItems(page_.IgnoreLB), (Lines{"Acme", "Seen"}));
  PressClose();
  ExpectExitZero();
}

// Puts text on the clipboard and pastes it at the end of the edit with Ctrl+V.
void Paste(HWND edit, const std::string& text) {
  const std::string before = wt::Text(edit);
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
  ASSERT_NE(memory, nullptr);
  char* bytes = static_cast<char*>(GlobalLock(memory));
  std::copy(text.begin(), text.end(), bytes);
  bytes[text.size()] = '\0';
  GlobalUnlock(memory);
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  const bool placed = SetClipboardData(CF_TEXT, memory) != nullptr;
  CloseClipboard();
  if (!placed) GlobalFree(memory);
  ASSERT_TRUE(placed);
  wt::ClickWindow(edit);
  SendMessageA(edit, EM_SETSEL, before.size(), before.size());
  wt::SendKey('V', /*withShift=*/false, /*withControl=*/true);
  EXPECT_TRUE(wt::WaitUntil([&] { return wt::Text(edit).size() == before.size() + text.size(); },
                            10000));
}

// Texts that the profile functions would not store whole (32767 characters or more) are
// refused: entries at Add, the tag at close. The refused tag leaves "Switches" unwritten and
// the window open, while the Ignore List is saved; once shortened, the tag is written whole.
TEST_F(SetupPageTest, TextsTooLongForTheFileAreRefusedAndTheTagKeepsTheWindowOpen) {
  StartAndShowPage();
  Type(page_.MakerEB, "Acme");
  Press(page_.AddBtn);
  Paste(page_.ApplicationEB, std::string(32767, 'a'));
  Press(page_.AddBtn);
  ExpectBoxAndOk("ERROR", "An Ignore List entry can't be longer than 32766 characters", false);
  Type(page_.ExeNameEB, "a.exe");
  Press(page_.AddExeBtn);
  ExpectBoxAndOk("ERROR", "An Application name can't be longer than 32766 characters", false);
  EXPECT_EQ(ListBoxItems(page_.IgnoreLB), Lines{"Acme"});
  EXPECT_TRUE(ListBoxItems(page_.ExeNamesLB).empty());

  Paste(page_.DistributionEB, std::string(32767, 't'));
  CloseFromFrame();
  ExpectBoxAndOk("ERROR", "A Distribution tag can't be longer than 32766 characters", false);
  EXPECT_TRUE(app_->Running());
  EXPECT_TRUE(IsWindow(main_) && wt::IsShown(main_));
  EXPECT_EQ(wt::ReadFile(IniPath()), "[Ignore Apps]\r\nAcme=\r\n");

  wt::TypeText(page_.DistributionEB, "\b");  // the caret is at the end, after the paste
  ASSERT_TRUE(wt::WaitUntil([&] { return wt::Text(page_.DistributionEB).size() == 32766; }, 5000));
  PressClose();
  ExpectExitZero();
  const IniSections file = ParseIni(wt::ReadFile(IniPath()));
  EXPECT_EQ(file.at("Ignore Apps"), Lines{"Acme="});
  EXPECT_EQ(file.at("Switches"), (Lines{"UseIgnoreList=1", "SearchForExe=1", "StealthMode=1",
                                        "Distribution=" + std::string(32766, 't')}));
}

struct Place {
  int left, top, width, height;
  bool operator==(const Place&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Place& p) {
  return out << "{" << p.left << ", " << p.top << ", " << p.width << ", " << p.height << "}";
}

Place PlaceOf(HWND control) {
  const RECT r = wt::RectInParent(control);
  return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

TEST_F(SetupPageTest, TheLayoutFollowsTheWindowsSize) {
  StartAndShowPage();
  struct Case {
    int clientWidth, clientHeight, W, H;
  };
  const Case cases[] = {{900, 600, 900, 600}, {901, 600, 901, 600}, {600, 400, 743, 500},
                        {1000, 450, 1000, 500}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.clientWidth << " x " << c.clientHeight);
    ResizeClient(c.clientWidth, c.clientHeight);
    const int W = c.W, H = c.H, M = W / 2;
    EXPECT_EQ(PlaceOf(page_.IgnoreLB), (Place{0, 70, M - 7, H - 211}));
    EXPECT_EQ(PlaceOf(page_.ExeNamesLB), (Place{M + 8, 70, W - M - 16, H - 211}));
    EXPECT_EQ(PlaceOf(page_.CloseBtn), (Place{M - 40, H - 84, 81, 25}));
    EXPECT_EQ(PlaceOf(page_.AddBtn), (Place{48, H - 84, 105, 25}));
    EXPECT_EQ(PlaceOf(page_.DeleteBtn), (Place{192, H - 84, 97, 25}));
    EXPECT_EQ(PlaceOf(page_.AddExeBtn), (Place{W - 303, H - 84, 97, 25}));
    EXPECT_EQ(PlaceOf(page_.DelExeBtn), (Place{W - 175, H - 84, 89, 25}));
    EXPECT_EQ(PlaceOf(page_.MakerEB), (Place{0, H - 116, 177, 24}));
    EXPECT_EQ(PlaceOf(page_.ApplicationEB), (Place{M - 80, H - 116, 177, 24}));
    EXPECT_EQ(PlaceOf(page_.ExeNameEB), (Place{W - 207, H - 116, 185, 24}));
    EXPECT_EQ(PlaceOf(page_.ScanForExeCB), (Place{M + 24, 24, 185, 25}));
    // Not moved by the pass.
    EXPECT_EQ(PlaceOf(page_.DistributionEB), (Place{80, 0, 177, 24}));
    EXPECT_EQ(PlaceOf(page_.UseIgnoreCB).left, 8);
    EXPECT_EQ(PlaceOf(page_.StealthModeCB), (Place{136, 24, 113, 25}));
  }
  ResizeClient(900, 600);
  Screenshot("setup-900x600");
  ResizeClient(743, 500);
  Screenshot("setup-743x500");
  PressClose();
  ExpectExitZero();
}


// A file edited by hand holds keys and a value longer than the settings file takes back. Every
// such entry is shown; a close refuses each section that holds one (one "ERROR" box per
// section, the section left as the file holds it, "Switches" written) and keeps the window until
// the entries are deleted; then everything the operator kept is written.
TEST_F(SetupPageTest, EntriesTooLongForTheFileFoundInItAreShownAndRefusedUntilDeleted) {
  const std::string longKey(40000, 'k'), longValue(40000, 'v');
  const Lines ignoreHeld{"Acme=", longKey + "="};
  const Lines exeHeld{"Editor=editor.exe", longKey + "=long.exe", "Long=" + longValue};
  std::string ini = "[Ignore Apps]\r\n";
  for (const auto& line : ignoreHeld) ini += line + "\r\n";
  ini += "[Switches]\r\nStealthMode=0\r\n[EXE names]\r\n";
  for (const auto& line : exeHeld) ini += line + "\r\n";
  ini += "[Other]\r\nKeep=me\r\n";
  ASSERT_TRUE(wt::WriteFile(IniPath(), ini));
  // Clicks the entry with this text and presses the button that deletes it. A click at the
  // place of the one before, within the double-click time, would be a double click, which
  // selects nothing: each click waits that time out.
  auto deleteEntry = [&](HWND listBox, HWND deleteButton, const std::string& entry) {
    const Lines before = ListBoxItems(listBox);
    const auto at = std::find(before.begin(), before.end(), entry);
    ASSERT_NE(at, before.end());
    Sleep(GetDoubleClickTime() + 50);
    ClickEntry(listBox, static_cast<int>(at - before.begin()));
    Press(deleteButton);
    EXPECT_EQ(ListBoxItems(listBox).size(), before.size() - 1);
  };

  StartAndShowPage();
  EXPECT_EQ(ListBoxItems(page_.IgnoreLB), (Lines{"Acme", longKey}));
  EXPECT_EQ(ListBoxItems(page_.ExeNamesLB), exeHeld);

  Type(page_.MakerEB, "Beta");
  Press(page_.AddBtn);
  Type(page_.ApplicationEB, "Beta");
  Type(page_.ExeNameEB, "beta.exe");
  Press(page_.AddExeBtn);
  Tick(page_.StealthModeCB);
  CloseFromFrame();
  ExpectBoxAndOk("ERROR", "An Ignore List entry can't be longer than 32766 characters", false);
  ExpectBoxAndOk("ERROR", "An Application name can't be longer than 32766 characters", false);
  EXPECT_TRUE(app_->Running());
  EXPECT_TRUE(IsWindow(main_) && wt::IsShown(main_));
  IniSections file = ParseIni(wt::ReadFile(IniPath()));
  EXPECT_EQ(file.at("Ignore Apps"), ignoreHeld);
  EXPECT_EQ(file.at("EXE names"), exeHeld);
  EXPECT_EQ(file.count("EXE Names"), 0u);
  EXPECT_EQ(file.at("Switches"),
            (Lines{"UseIgnoreList=1", "SearchForExe=1", "StealthMode=1", "Distribution="}));

  // The Ignore List mended, the EXE names still hold the long value.
  deleteEntry(page_.IgnoreLB, page_.DeleteBtn, longKey);
  deleteEntry(page_.ExeNamesLB, page_.DelExeBtn, longKey + "=long.exe");
  PressClose();
  ExpectBoxAndOk("ERROR", "An EXE file name can't be longer than 32766 characters", false);
  EXPECT_TRUE(app_->Running());
  file = ParseIni(wt::ReadFile(IniPath()));
  EXPECT_EQ(file.at("Ignore Apps"), (Lines{"Acme=", "Beta="}));
  EXPECT_EQ(file.at("EXE names"), exeHeld);

  deleteEntry(page_.ExeNamesLB, page_.DelExeBtn, "Long=" + longValue);
  PressClose();
  ExpectExitZero();
  file = ParseIni(wt::ReadFile(IniPath()));
  EXPECT_EQ(file.at("Ignore Apps"), (Lines{"Acme=", "Beta="}));
  EXPECT_EQ(file.at("EXE Names"), (Lines{"Beta=beta.exe", "Editor=editor.exe"}));
  EXPECT_EQ(file.at("Other"), Lines{"Keep=me"});
}

}  // namespace
}  // namespace setup_test
