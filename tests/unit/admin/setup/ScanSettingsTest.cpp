// Loading the settings file into the page and writing the changed sections back, over an
// in-memory profile store: defaults, the flags, which sections a close rewrites and how,
// failing writes, and sections larger than the profile functions' buffers.
#include "admin/logic/setup/ScanSettings.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/unit/admin/setup/FakeProfileStore.h"
#include "tests/unit/admin/setup/FakeSetupPage.h"
#include "tests/unit/db/LongTexts.h"

namespace {

using Items = std::vector<std::string>;
using File = FakeProfileStore::File;

const std::string kBase = "C:\\share";
const std::string kPath = "C:\\share\\VELTRASK.INI";

class CurrentDirOnly : public FileSystem {
public:
  explicit CurrentDirOnly(std::string dir) : dir_(std::move(dir)) {}
  std::string GetCurrentDir() override { return dir_; }
  std::unique_ptr<DirectoryListing> FindFirst(const std::string&, int, TSearchRec&) override {
    ADD_FAILURE() << "not used by the settings";
    return nullptr;
  }
  std::unique_ptr<DirectoryListing> FindFirstUtf8(const std::string&, int, TSearchRec&) override {
    ADD_FAILURE() << "not used by the settings";
    return nullptr;
  }
  bool FileExists(const std::string&) override { return false; }
  bool FileExistsUtf8(const std::string&) override { return false; }
  unsigned GetDriveType(const std::string&) override { return 0; }
  bool DeleteFile(const std::string&) override { return false; }
  std::unique_ptr<TStream> OpenStream(const std::string&, FileMode) override { return nullptr; }
  int OpenTextInput(const std::string&, std::unique_ptr<TextInput>&) override { return 2; }
  std::unique_ptr<TextOutput> RewriteText(const std::string&) override { return nullptr; }

private:
  std::string dir_;
};

struct SettingsTest : testing::Test {
  FakeProfileStore store;

  // A fresh main window: its page loaded from the store.
  std::unique_ptr<FakeSetupPage> Start(const std::string& baseDir = kBase) {
    auto page = std::make_unique<FakeSetupPage>();
    CurrentDirOnly fs(baseDir);
    EXPECT_EQ(setup::SettingsFormCreate(fs, store, page->controls, page->flags), baseDir);
    return page;
  }
  // The close's answer: whether the window may go.
  bool Close(FakeSetupPage& page, const std::string& baseDir = kBase) {
    return setup::SettingsFormClose(
        store, baseDir, page.controls, page.flags,
        [&page](const std::string& text, const std::string& caption) {
          page.boxes.push_back({text, caption});
        });
  }
};

const File kSample = {
    {"Ignore Apps", {{"Zeta", ""}, {"Acme\\Editor", "leftover"}, {"acme", ""}}},
    {"Switches",
     {{"UseIgnoreList", "0"}, {"SearchForExe", "0x0"}, {"StealthMode", "off"},
      {"Distribution", "2026-12"}, {"Comment", "hand-written"}}},
    {"EXE names",
     {{"Editor", "editor.exe"}, {"Empty", ""}, {"Calc", "calc.exe=x"}, {"EDITOR", "other.exe"}}},
    {"Other", {{"Keep", "me"}}},
};

TEST_F(SettingsTest, NoFileGivesTheDefaultsAndACloseWithoutEditsCreatesNoFile) {
  auto page = Start();
  EXPECT_TRUE(page->IgnoreLB.items.empty());
  EXPECT_TRUE(page->ExeNamesLB.items.empty());
  EXPECT_TRUE(page->UseIgnoreCB.checked && page->ScanForExeCB.checked &&
              page->StealthModeCB.checked);
  EXPECT_EQ(page->DistributionEB.text, "");
  EXPECT_FALSE(page->flags.IgnoreChanged || page->flags.SwitchesChanged ||
               page->flags.ExeNamesChanged);
  Close(*page);
  EXPECT_TRUE(store.log.empty());
  EXPECT_FALSE(store.Exists(kPath));
}

TEST_F(SettingsTest, LoadsEverySectionAndClearsTheFlagsItsEventsSet) {
  store.SetFile(kPath, kSample);
  auto page = std::make_unique<FakeSetupPage>();
  bool switchesFlagSeenWhileLoading = false;
  page->UseIgnoreCB.onClick = [&] {
    page->handlers.UseIgnoreCBClick();
    switchesFlagSeenWhileLoading = page->flags.SwitchesChanged;
  };
  setup::LoadScanSettings(store, kBase, page->controls, page->flags);

  EXPECT_TRUE(switchesFlagSeenWhileLoading);
  EXPECT_FALSE(page->flags.IgnoreChanged || page->flags.SwitchesChanged ||
               page->flags.ExeNamesChanged);
  EXPECT_EQ(page->IgnoreLB.items, (Items{"acme", "Acme\\Editor", "Zeta"}));  // sorted
  EXPECT_FALSE(page->UseIgnoreCB.checked);
  EXPECT_FALSE(page->ScanForExeCB.checked);  // 0x0 is a zero
  EXPECT_TRUE(page->StealthModeCB.checked);  // a word is not a number: the default
  EXPECT_EQ(page->DistributionEB.text, "2026-12");
  // Empty values give no entry; "EDITOR" is the key "Editor" again: its line takes the later
  // spelling, and the value that the profile functions answer for both spellings.
  EXPECT_EQ(page->ExeNamesLB.items, (Items{"Calc=calc.exe=x", "EDITOR=editor.exe"}));

  Close(*page);
  EXPECT_TRUE(store.log.empty());
}

TEST_F(SettingsTest, OnlyTheEditedTagRewritesOnlySwitchesWithItsFourKeys) {
  store.SetFile(kPath, kSample);
  auto page = Start();
  page->DistributionEB.SetText("");  // emptied: still written
  Close(*page);
  EXPECT_EQ(store.log, (Items{"erase Switches", "write Switches UseIgnoreList=0",
                              "write Switches SearchForExe=0", "write Switches StealthMode=1",
                              "write Switches Distribution="}));
  EXPECT_EQ(store.Text(kPath),
            "[Ignore Apps]\nZeta=\nAcme\\Editor=leftover\nacme=\n"
            "[EXE names]\nEditor=editor.exe\nEmpty=\nCalc=calc.exe=x\nEDITOR=other.exe\n"
            "[Other]\nKeep=me\n"
            "[Switches]\nUseIgnoreList=0\nSearchForExe=0\nStealthMode=1\nDistribution=\n");
}

TEST_F(SettingsTest, ABoxTickedTwiceStillRewritesSwitches) {
  auto page = Start();
  page->ScanForExeCB.SetChecked(false);
  page->ScanForExeCB.SetChecked(true);
  Close(*page);
  EXPECT_EQ(store.Text(kPath),
            "[Switches]\nUseIgnoreList=1\nSearchForExe=1\nStealthMode=1\nDistribution=\n");
}

TEST_F(SettingsTest, ListsAreWrittenWholeAndLoadAgainTheSame) {
  store.SetFile(kPath, kSample);
  auto page = Start();
  page->MakerEB.text = "Microsoft";
  page->ApplicationEB.text = "Office\\Word";
  page->handlers.AddBtnClick();
  page->ApplicationEB.text = "A=B";
  page->ExeNameEB.text = "ab.exe";
  page->handlers.AddExeBtnClick();
  Close(*page);

  EXPECT_EQ(store.Text(kPath),
            "[Switches]\nUseIgnoreList=0\nSearchForExe=0x0\nStealthMode=off\n"
            "Distribution=2026-12\nComment=hand-written\n"
            "[Other]\nKeep=me\n"
            "[Ignore Apps]\nacme=\nAcme\\Editor=\nMicrosoft\\Office\\Word=\nZeta=\n"
            "[EXE Names]\nA=B=ab.exe\nCalc=calc.exe=x\nEDITOR=editor.exe\n");

  auto again = Start();
  EXPECT_EQ(again->IgnoreLB.items, page->IgnoreLB.items);
  EXPECT_EQ(again->ExeNamesLB.items, page->ExeNamesLB.items);
}

// The grid's "Add to Ignore List" on a row whose texts pass the results grid's display widths:
// the file gets the whole maker and application, as the scanner reads them.
TEST_F(SettingsTest, AGridRowsWholeMakerAndApplicationAreWrittenAsTheEntry) {
  using long_texts::kApp, long_texts::kMaker;
  auto page = Start();
  EXPECT_TRUE(page->handlers.AddToIgnoreList(kMaker, kApp));
  EXPECT_TRUE(Close(*page));
  EXPECT_EQ(store.Text(kPath), "[Ignore Apps]\n" + kMaker + "\\" + kApp + "=\n");
  EXPECT_EQ(Start()->IgnoreLB.items, Items{kMaker + "\\" + kApp});
}

TEST_F(SettingsTest, EntriesEqualWithoutRegardToCaseBecomeOneKey) {
  auto page = Start();
  page->MakerEB.text = "Acme";
  page->handlers.AddBtnClick();
  page->MakerEB.text = "ACME";
  page->handlers.AddBtnClick();
  page->ApplicationEB.text = "Editor";
  page->ExeNameEB.text = "first.exe";
  page->handlers.AddExeBtnClick();
  page->ApplicationEB.text = "EDITOR";
  page->ExeNameEB.text = "second.exe";
  page->handlers.AddExeBtnClick();
  ASSERT_EQ(page->ExeNamesLB.items, (Items{"Editor=first.exe", "EDITOR=second.exe"}));
  Close(*page);

  // The later entry of the list gives the value.
  EXPECT_EQ(store.Text(kPath), "[Ignore Apps]\nACME=\n[EXE Names]\nEditor=second.exe\n");
  auto again = Start();
  EXPECT_EQ(again->IgnoreLB.items, Items{"ACME"});
  EXPECT_EQ(again->ExeNamesLB.items, Items{"Editor=second.exe"});
}

TEST_F(SettingsTest, TheFileLiesInTheBaseFolderEvenAtADriveRoot) {
  auto page = Start("C:\\");
  page->StealthModeCB.SetChecked(false);
  Close(*page, "C:\\");
  EXPECT_TRUE(store.Exists("C:\\\\VELTRASK.INI"));
}

TEST_F(SettingsTest, AFailedWriteKeepsTheFlagsAndTheNextCloseRepeatsEverySection) {
  store.SetFile(kPath, kSample);
  auto page = Start();
  page->IgnoreLB.Select("Zeta");
  page->handlers.DeleteBtnClick();
  page->StealthModeCB.SetChecked(false);
  page->ExeNamesLB.Select("Calc=calc.exe=x");
  page->handlers.DelExeBtnClick();

  store.failFrom = 3;  // "Ignore Apps" done, then the erase of "Switches" fails
  try {
    Close(*page);
    FAIL() << "the close must fail";
  } catch (const EIniFileException& e) {
    EXPECT_EQ(e.Message(), "Unable to write to C:\\share\\VELTRASK.INI");
  }
  EXPECT_EQ(store.log.back(), "erase Switches");  // nothing after the failing step
  EXPECT_TRUE(page->flags.IgnoreChanged && page->flags.SwitchesChanged &&
              page->flags.ExeNamesChanged);

  store.log.clear();
  store.failFrom = -1;
  Close(*page);
  EXPECT_EQ(store.log,
            (Items{"erase Ignore Apps", "write Ignore Apps acme=", "write Ignore Apps Acme\\Editor=",
                   "erase Switches", "write Switches UseIgnoreList=0",
                   "write Switches SearchForExe=0", "write Switches StealthMode=0",
                   "write Switches Distribution=2026-12", "erase EXE Names",
                   "write EXE Names EDITOR=editor.exe"}));
}

TEST_F(SettingsTest, AFileThatCannotBeWrittenStopsOnlyAChangedClose) {
  store.SetFile(kPath, kSample);
  store.failFrom = 0;
  auto unchanged = Start();
  EXPECT_NO_THROW(Close(*unchanged));
  EXPECT_TRUE(store.log.empty());

  auto changed = Start();
  changed->DistributionEB.SetText("next");
  EXPECT_THROW(Close(*changed), EIniFileException);
  EXPECT_THROW(Close(*changed), EIniFileException);
  EXPECT_TRUE(changed->flags.SwitchesChanged);
}

TEST_F(SettingsTest, SectionsBeyondTheReadingBuffersAreLoadedAndSavedWhole) {
  File big;
  FakeProfileStore::Section ignore{"Ignore Apps", {}};
  FakeProfileStore::Section exe{"EXE names", {}};
  const std::string longName(90, 'n');
  for (int i = 0; i < 200; ++i) {  // about 21 KB of key names in each
    const std::string n = std::to_string(100000 + i);
    ignore.keys.push_back({"Maker " + n + longName, ""});
    exe.keys.push_back({"Application " + n + longName, n + ".exe"});
  }
  const std::string longPath = "C:\\" + std::string(2100, 'p') + "\\long.exe";
  exe.keys.push_back({"Long", longPath});
  big.push_back(ignore);
  big.push_back({"Switches", {{"Distribution", std::string(2100, 'd')}}});
  big.push_back(exe);
  store.SetFile(kPath, big);

  auto page = Start();
  ASSERT_EQ(page->IgnoreLB.Count(), 200);
  ASSERT_EQ(page->ExeNamesLB.Count(), 201);
  EXPECT_EQ(page->DistributionEB.text.size(), 2100u);

  // Every section rewritten: nothing the file held is lost or cut.
  page->MakerEB.text = "Zeta";
  page->handlers.AddBtnClick();
  page->UseIgnoreCB.SetChecked(false);
  page->ApplicationEB.text = "Zeta";
  page->ExeNameEB.text = "zeta.exe";
  page->handlers.AddExeBtnClick();
  Close(*page);

  auto again = Start();
  EXPECT_EQ(again->IgnoreLB.items, page->IgnoreLB.items);
  EXPECT_EQ(again->IgnoreLB.Count(), 201);
  EXPECT_EQ(again->IgnoreLB.Item(199), "Maker 100199" + longName);
  EXPECT_EQ(again->ExeNamesLB.Count(), 202);
  EXPECT_EQ(again->ExeNamesLB.items, page->ExeNamesLB.items);
  EXPECT_EQ(again->DistributionEB.text, std::string(2100, 'd'));
  EXPECT_FALSE(again->UseIgnoreCB.checked);
}

// A file edited by hand holds sections twice. The page shows the first copies (as the scanner
// reads them); after the save each rewritten section stands once and holds exactly what its
// controls show, while a section that was not rewritten keeps both copies.
TEST_F(SettingsTest, ASectionThatStandsTwiceIsRewrittenOnceWithWhatThePageShows) {
  store.SetFile(kPath, {
                           {"Ignore Apps", {{"Seen", ""}}},
                           {"Switches", {{"StealthMode", "0"}}},
                           {"Other", {{"Keep", "me"}}},
                           {"IGNORE APPS", {{"Hidden", ""}, {"Microsoft", ""}}},
                           {"EXE names", {{"Editor", "editor.exe"}}},
                           {"ignore apps", {{"Third", ""}}},
                           {"SWITCHES", {{"UseIgnoreList", "0"}, {"Extra", "1"}}},
                           {"EXE Names", {{"Hidden", "hidden.exe"}}},
                       });
  auto page = Start();
  EXPECT_EQ(page->IgnoreLB.items, Items{"Seen"});
  EXPECT_TRUE(page->UseIgnoreCB.checked);
  EXPECT_FALSE(page->StealthModeCB.checked);
  EXPECT_EQ(page->ExeNamesLB.items, Items{"Editor=editor.exe"});

  page->MakerEB.text = "Acme";
  page->handlers.AddBtnClick();
  page->DistributionEB.SetText("T");
  EXPECT_TRUE(Close(*page));
  EXPECT_EQ(store.Text(kPath),
            "[Other]\nKeep=me\n"
            "[EXE names]\nEditor=editor.exe\n"
            "[EXE Names]\nHidden=hidden.exe\n"
            "[Ignore Apps]\nAcme=\nSeen=\n"
            "[Switches]\nUseIgnoreList=1\nSearchForExe=1\nStealthMode=0\nDistribution=T\n");

  auto again = Start();
  EXPECT_EQ(again->IgnoreLB.items, page->IgnoreLB.items);
}

// A tag of more than 32766 characters can't be written whole: the close shows the ERROR box,
// leaves "Switches" as the file holds it, writes the other changed sections, and keeps the
// window (the flags stay set). Once the tag fits, the next close writes everything.
TEST_F(SettingsTest, ATagTooLongForTheFileIsRefusedAtCloseAndTheRestIsWritten) {
  store.SetFile(kPath, kSample);
  auto page = Start();
  page->MakerEB.text = "Beta";
  page->handlers.AddBtnClick();
  page->ApplicationEB.text = "Beta";
  page->ExeNameEB.text = "beta.exe";
  page->handlers.AddExeBtnClick();
  page->StealthModeCB.SetChecked(false);
  page->DistributionEB.SetText(std::string(32767, 't'));

  EXPECT_FALSE(Close(*page));
  EXPECT_EQ(page->boxes, (std::vector<ShownBox>{
                             {"A Distribution tag can't be longer than 32766 characters",
                              "ERROR"}}));
  EXPECT_EQ(std::count_if(store.log.begin(), store.log.end(),
                          [](const std::string& call) { return call.find("Switches") != std::string::npos; }),
            0);
  EXPECT_EQ(store.Text(kPath),
            "[Switches]\nUseIgnoreList=0\nSearchForExe=0x0\nStealthMode=off\n"
            "Distribution=2026-12\nComment=hand-written\n"
            "[Other]\nKeep=me\n"
            "[Ignore Apps]\nacme=\nAcme\\Editor=\nBeta=\nZeta=\n"
            "[EXE Names]\nBeta=beta.exe\nCalc=calc.exe=x\nEDITOR=editor.exe\n");
  EXPECT_TRUE(page->flags.IgnoreChanged && page->flags.SwitchesChanged &&
              page->flags.ExeNamesChanged);

  page->DistributionEB.SetText(std::string(32766, 't'));
  EXPECT_TRUE(Close(*page));
  EXPECT_EQ(page->boxes.size(), 1u);
  auto again = Start();
  EXPECT_EQ(again->DistributionEB.text, std::string(32766, 't'));
  EXPECT_FALSE(again->StealthModeCB.checked);
  EXPECT_EQ(again->IgnoreLB.items, page->IgnoreLB.items);
  EXPECT_EQ(again->ExeNamesLB.items, page->ExeNamesLB.items);
}


// A file edited by hand can hold keys and values longer than the file takes back (32766
// characters): the key is listed but not found by name, and a write stores question marks. Such
// an entry is shown in its list; a save of its section is refused ("ERROR" box, the section left
// as the file holds it, the other sections written, the window kept) until it is deleted.
struct OverLongCase {
  const char* what;
  bool exeNames;  // the list that holds it
  std::string key, value;
  const char* refusal;  // nullptr: the file holds it, and it is saved whole
};

const std::string k32766(32766, 'k'), k32767(32767, 'k'), k40000(40000, 'k');

const OverLongCase kOverLongCases[] = {
    {"Ignore List key of 40000", false, k40000, "", setup::kIgnoreEntryTooLong},
    {"Ignore List key of 32767", false, k32767, "", setup::kIgnoreEntryTooLong},
    {"Ignore List key of 32766", false, k32766, "", nullptr},
    {"EXE names key of 40000", true, k40000, "long.exe", setup::kApplicationTooLong},
    {"EXE names key of 32767", true, k32767, "long.exe", setup::kApplicationTooLong},
    {"EXE names key of 32766", true, k32766, "long.exe", nullptr},
    {"EXE names value of 40000", true, "Long", std::string(40000, 'v'), setup::kExeNameTooLong},
    {"EXE names value of 32767", true, "Long", std::string(32767, 'v'), setup::kExeNameTooLong},
    {"EXE names key and value of 40000", true, k40000, std::string(40000, 'v'),
     setup::kApplicationTooLong},
};

TEST_F(SettingsTest, AnEntryTheFileCannotHoldIsShownAndRefusedAtCloseUntilDeleted) {
  // One case; an ASSERT ends only that case.
  auto check = [&](const OverLongCase& c) {
    FakeProfileStore::Section ignore{"Ignore Apps", {{"Zeta", ""}, {"Acme", ""}}};
    FakeProfileStore::Section exe{"EXE names", {{"Editor", "editor.exe"}, {"Calc", "calc.exe"}}};
    FakeProfileStore::Section& holder = c.exeNames ? exe : ignore;
    holder.keys.insert(holder.keys.begin() + 1, {c.key, c.value});
    std::string heldText = "[" + holder.name + "]\n";
    for (const auto& k : holder.keys) heldText += k.name + "=" + k.value + "\n";
    store = FakeProfileStore();
    store.SetFile(kPath,
                  {ignore, {"Switches", {{"StealthMode", "0"}}}, exe, {"Other", {{"Keep", "me"}}}});

    auto page = Start();
    FakeListBox& list = c.exeNames ? page->ExeNamesLB : page->IgnoreLB;
    const std::string entry = c.exeNames ? c.key + "=" + c.value : c.key;
    ASSERT_EQ(std::count(list.items.begin(), list.items.end(), entry), 1);
    ASSERT_EQ(list.Count(), 3);

    page->MakerEB.text = "Beta";
    page->ApplicationEB.text = "Beta";
    page->ExeNameEB.text = "beta.exe";
    if (c.exeNames)
      page->handlers.AddExeBtnClick();
    else
      page->handlers.AddBtnClick();
    page->StealthModeCB.SetChecked(true);

    if (!c.refusal) {
      EXPECT_TRUE(Close(*page));
      EXPECT_TRUE(page->boxes.empty());
      auto again = Start();
      EXPECT_EQ(again->IgnoreLB.items, page->IgnoreLB.items);
      EXPECT_EQ(again->ExeNamesLB.items, page->ExeNamesLB.items);
      return;
    }
    EXPECT_FALSE(Close(*page));
    EXPECT_EQ(page->boxes, (std::vector<ShownBox>{{c.refusal, "ERROR"}}));
    const std::string section = c.exeNames ? "EXE Names" : "Ignore Apps";
    for (const auto& call : store.log) EXPECT_EQ(call.find(section), std::string::npos) << call;
    const std::string text = store.Text(kPath);
    EXPECT_NE(text.find(heldText), std::string::npos);
    EXPECT_NE(text.find("[Other]\nKeep=me\n[Switches]\nUseIgnoreList=1\nSearchForExe=1\n"
                        "StealthMode=1\nDistribution=\n"),
              std::string::npos);
    EXPECT_FALSE(Close(*page));  // refused again, however often the window is closed
    EXPECT_EQ(page->boxes.size(), 2u);

    list.Select(entry);
    if (c.exeNames)
      page->handlers.DelExeBtnClick();
    else
      page->handlers.DeleteBtnClick();
    EXPECT_TRUE(Close(*page));
    EXPECT_EQ(page->boxes.size(), 2u);
    auto again = Start();
    const Items expected = c.exeNames ? Items{"Beta=beta.exe", "Calc=calc.exe", "Editor=editor.exe"}
                                      : Items{"Acme", "Beta\\Beta", "Zeta"};
    EXPECT_EQ((c.exeNames ? again->ExeNamesLB : again->IgnoreLB).items, expected);
  };
  for (const auto& c : kOverLongCases) {
    SCOPED_TRACE(c.what);
    check(c);
  }
}

// With over-long entries in both lists and an over-long tag, each refused section shows its own
// box, in the order of the sections; each one is written as soon as its refusal is mended, and
// a section that was not touched keeps its over-long entry without a word.
TEST_F(SettingsTest, EachRefusedSectionShowsItsBoxAndIsWrittenOnceMended) {
  store.SetFile(kPath, {{"Ignore Apps", {{k40000, ""}, {"Acme", ""}}},
                        {"EXE names", {{"Editor", "editor.exe"}, {k40000, "long.exe"}}}});
  auto untouched = Start();
  ASSERT_EQ(untouched->IgnoreLB.Count(), 2);
  ASSERT_EQ(untouched->ExeNamesLB.Count(), 2);
  untouched->DistributionEB.SetText("T");
  EXPECT_TRUE(Close(*untouched));
  EXPECT_TRUE(untouched->boxes.empty());
  EXPECT_EQ(store.log.front(), "erase Switches");
  EXPECT_EQ(store.log.size(), 5u);

  auto page = Start();
  page->IgnoreLB.Select("Acme");
  page->handlers.DeleteBtnClick();
  page->ExeNamesLB.Select("Editor=editor.exe");
  page->handlers.DelExeBtnClick();
  page->DistributionEB.SetText(std::string(32767, 't'));
  store.log.clear();
  EXPECT_FALSE(Close(*page));
  EXPECT_EQ(page->boxes,
            (std::vector<ShownBox>{{setup::kIgnoreEntryTooLong, "ERROR"},
                                   {setup::kDistributionTooLong, "ERROR"},
                                   {setup::kApplicationTooLong, "ERROR"}}));
  EXPECT_TRUE(store.log.empty());

  page->boxes.clear();
  page->DistributionEB.SetText("U");
  EXPECT_FALSE(Close(*page));
  EXPECT_EQ(page->boxes, (std::vector<ShownBox>{{setup::kIgnoreEntryTooLong, "ERROR"},
                                                {setup::kApplicationTooLong, "ERROR"}}));
  page->boxes.clear();
  page->IgnoreLB.Select(k40000);
  page->handlers.DeleteBtnClick();
  EXPECT_FALSE(Close(*page));
  EXPECT_EQ(page->boxes, (std::vector<ShownBox>{{setup::kApplicationTooLong, "ERROR"}}));
  EXPECT_EQ(store.Text(kPath),  // the emptied Ignore List erased its section
            "[EXE names]\nEditor=editor.exe\n" + k40000 +
                "=long.exe\n"
                "[Switches]\nUseIgnoreList=1\nSearchForExe=1\nStealthMode=1\nDistribution=U\n");

  page->ExeNamesLB.Select(k40000 + "=long.exe");
  page->handlers.DelExeBtnClick();
  EXPECT_TRUE(Close(*page));
  EXPECT_EQ(page->boxes.size(), 1u);
  EXPECT_EQ(store.Text(kPath),
            "[Switches]\nUseIgnoreList=1\nSearchForExe=1\nStealthMode=1\nDistribution=U\n");
}

}  // namespace
