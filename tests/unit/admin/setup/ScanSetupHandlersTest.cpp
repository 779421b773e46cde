// The Scan Setup page's handlers: the entries they make, the messages that refuse an input,
// and the change flags they set (and never clear).
#include "admin/logic/setup/ScanSetupHandlers.h"

#include <gtest/gtest.h>

#include "tests/unit/admin/setup/FakeSetupPage.h"

namespace {

using Items = std::vector<std::string>;

// Each case expects exactly one entry: the maker alone when the application is empty, else maker,
// a backslash and application, with nothing trimmed. The longest case sums to exactly the limit:
// 32759 + 1 + 6 = 32766 characters.
TEST(AddBtnClick, MakesTheEntryFromTheTextsAsTyped) {
  struct Case {
    std::string maker, application, entry;
  };
  const Case cases[] = {
      {"Acme", "", "Acme"},
      {"Acme", "Editor", "Acme\\Editor"},
      {"Microsoft", "Office\\Word", "Microsoft\\Office\\Word"},
      {"   ", "", "   "},                       // blanks are not empty
      {"  ", "Editor", "  \\Editor"},
      {" Acme ", " Editor ", " Acme \\ Editor "},  // nothing trimmed
      {"\\", "\\", "\\\\\\"},
      // The longest texts that the settings file holds whole.
      {std::string(32766, 'm'), "", std::string(32766, 'm')},
      {std::string(32759, 'm'), "Editor", std::string(32759, 'm') + "\\Editor"},
  };
  // A new page per case, so a list entry, box or flag left by an earlier case can't make a later
  // one pass.
  for (const auto& c : cases) {
    FakeSetupPage page;
    page.MakerEB.text = c.maker;
    page.ApplicationEB.text = c.application;
    page.handlers.AddBtnClick();
    EXPECT_EQ(page.IgnoreLB.items, Items{c.entry}) << c.maker << "|" << c.application;
    EXPECT_TRUE(page.flags.IgnoreChanged);
    // Adding to the Ignore List sets only its own flag.
    EXPECT_FALSE(page.flags.SwitchesChanged || page.flags.ExeNamesChanged);
    EXPECT_TRUE(page.boxes.empty());
    EXPECT_EQ(page.MakerEB.text, c.maker);  // edits are never cleared
    EXPECT_EQ(page.ApplicationEB.text, c.application);
  }
}

// The clicks add Zeta, then Acme\Editor twice, then acme. The expected list is in sorted order,
// not click order, so Zeta ends last. The repeated click adds a second equal entry instead of
// being refused.
TEST(AddBtnClick, AddsAnEqualEntryAgainAtItsSortedPlace) {
  FakeSetupPage page;
  page.MakerEB.text = "Zeta";
  page.handlers.AddBtnClick();
  page.MakerEB.text = "Acme";
  page.ApplicationEB.text = "Editor";
  page.handlers.AddBtnClick();
  page.handlers.AddBtnClick();
  page.MakerEB.text = "acme";
  page.ApplicationEB.text = "";
  page.handlers.AddBtnClick();
  EXPECT_EQ(page.IgnoreLB.items, (Items{"acme", "Acme\\Editor", "Acme\\Editor", "Zeta"}));
}

// Each case must give exactly one box titled ERROR. The cases pin the order of the checks: an
// empty maker wins over "=", and "=" wins over a line break ("Acme\r\n" with "x=y"). Length counts
// the joined entry: 32760 + 1 + 6 = 32767, one over the limit.
TEST(AddBtnClick, RefusalsShowOneErrorBoxAndChangeNothing) {
  struct Case {
    std::string maker, application, message;
  };
  const Case cases[] = {
      {"", "", "You must enter an Application Maker"},
      {"", "Editor", "You must enter an Application Maker"},
      {"", "A=B", "You must enter an Application Maker"},
      {"Ac=me", "", "An Ignore List entry can't contain \"=\""},
      {"Acme", "Editor=2", "An Ignore List entry can't contain \"=\""},
      {"Acme", "Editor\r\nMicrosoft", "An Ignore List entry can't contain a line break"},
      {"Ac\nme", "", "An Ignore List entry can't contain a line break"},
      {"Acme", "Editor\r", "An Ignore List entry can't contain a line break"},
      {"Acme\r\n", "x=y", "An Ignore List entry can't contain \"=\""},
      {std::string(32767, 'm'), "", "An Ignore List entry can't be longer than 32766 characters"},
      {std::string(32760, 'm'), "Editor",
       "An Ignore List entry can't be longer than 32766 characters"},
  };
  for (const auto& c : cases) {
    FakeSetupPage page;
    // A seeded entry shows that a refusal leaves the list as it was, not merely empty.
    page.IgnoreLB.items = {"Old"};
    page.MakerEB.text = c.maker;
    page.ApplicationEB.text = c.application;
    page.handlers.AddBtnClick();
    EXPECT_EQ(page.boxes, (std::vector<ShownBox>{{c.message, "ERROR"}}))
        << c.maker << "|" << c.application;
    EXPECT_EQ(page.IgnoreLB.items, Items{"Old"});
    EXPECT_FALSE(page.flags.IgnoreChanged);
  }
}

// The entry is the application, "=", then the executable name, untrimmed (" winword.exe" keeps its
// leading blank). A repeated click adds a duplicate, and the list stays sorted.
TEST(AddExeBtnClick, MakesApplicationEqualsExecutable) {
  FakeSetupPage page;
  // The same application text serves both lists.
  page.MakerEB.text = "Acme";
  page.ApplicationEB.text = "Editor";
  page.handlers.AddBtnClick();
  page.ExeNameEB.text = "editor.exe";
  page.handlers.AddExeBtnClick();
  page.handlers.AddExeBtnClick();
  page.ApplicationEB.text = "Office\\Word";
  page.ExeNameEB.text = " winword.exe";
  page.handlers.AddExeBtnClick();
  page.ApplicationEB.text = "A=B";  // accepted: split at its first "=" when saved
  page.ExeNameEB.text = "ab.exe";
  page.handlers.AddExeBtnClick();
  EXPECT_EQ(page.ExeNamesLB.items,
            (Items{"A=B=ab.exe", "Editor=editor.exe", "Editor=editor.exe",
                   "Office\\Word= winword.exe"}));
  EXPECT_TRUE(page.flags.ExeNamesChanged);
  EXPECT_TRUE(page.boxes.empty());
}

// The cases fix which single message wins. An empty application comes first, then an empty EXE
// name, so "=Editor" with no EXE name is reported as a missing EXE. Next comes a leading "=", then
// a line break in the application before one in the EXE name, then length.
TEST(AddExeBtnClick, OneMessageAtMostTheApplicationsFirst) {
  struct Case {
    std::string application, exeName, message;
  };
  const Case cases[] = {
      {"", "", "You must enter an Application name"},
      {"", "editor.exe", "You must enter an Application name"},
      {"Editor", "", "You must enter an EXE file name"},
      {"=Editor", "", "You must enter an EXE file name"},
      {"=Editor", "editor.exe", "An Application name can't begin with \"=\""},
      {"=", "x.exe", "An Application name can't begin with \"=\""},
      {"Ed\nitor", "editor.exe", "An Application name can't contain a line break"},
      {"Ed\ritor", "editor\n.exe", "An Application name can't contain a line break"},
      {"Editor", "editor.exe\r\n", "An EXE file name can't contain a line break"},
      {"=Ed\nitor", "x.exe", "An Application name can't begin with \"=\""},
      {std::string(32767, 'a'), "x.exe",
       "An Application name can't be longer than 32766 characters"},
      {"A", std::string(32767, 'x'), "An EXE file name can't be longer than 32766 characters"},
      // The value is all that follows the first "=", part of the application included.
      {"A=" + std::string(32761, 'b'), "x.exe",
       "An EXE file name can't be longer than 32766 characters"},
  };
  // In the last case the key is "A" and the value is 32761 b's, "=" and "x.exe": 32761 + 1 + 5 =
  // 32767, one over the limit.
  for (const auto& c : cases) {
    FakeSetupPage page;
    page.ApplicationEB.text = c.application;
    page.ExeNameEB.text = c.exeName;
    page.handlers.AddExeBtnClick();
    EXPECT_EQ(page.boxes, (std::vector<ShownBox>{{c.message, "ERROR"}}))
        << c.application << "|" << c.exeName;
    EXPECT_TRUE(page.ExeNamesLB.items.empty());
    EXPECT_FALSE(page.flags.ExeNamesChanged);
  }
}

// Key and value at exactly 32766 characters each are accepted, so the limit applies to each part,
// not to the joined 65533-character entry.
TEST(AddExeBtnClick, TakesTheLongestKeyAndValueThatTheFileHoldsWhole) {
  FakeSetupPage page;
  page.ApplicationEB.text = std::string(32766, 'a');
  page.ExeNameEB.text = std::string(32766, 'x');
  page.handlers.AddExeBtnClick();
  EXPECT_TRUE(page.boxes.empty());
  EXPECT_EQ(page.ExeNamesLB.items,
            Items{std::string(32766, 'a') + "=" + std::string(32766, 'x')});
}

TEST(DeleteHandlers, DeleteOnlyASelectedEntryAndLeaveNoneSelected) {
  FakeSetupPage page;
  page.IgnoreLB.items = {"Acme", "Zeta"};
  page.ExeNamesLB.items = {"A=a.exe", "B=b.exe"};

  page.handlers.DeleteBtnClick();  // nothing selected
  page.handlers.DelExeBtnClick();
  EXPECT_EQ(page.IgnoreLB.Count(), 2);
  EXPECT_EQ(page.ExeNamesLB.Count(), 2);
  // With nothing selected, neither delete handler changes a list or sets a flag.
  EXPECT_FALSE(page.flags.IgnoreChanged || page.flags.ExeNamesChanged);

  page.IgnoreLB.Select("Zeta");
  page.handlers.DeleteBtnClick();
  page.handlers.DeleteBtnClick();  // no entry selected after a deletion
  EXPECT_EQ(page.IgnoreLB.items, Items{"Acme"});
  EXPECT_TRUE(page.flags.IgnoreChanged);
  // Deleting from the Ignore List sets only IgnoreChanged.
  EXPECT_FALSE(page.flags.ExeNamesChanged);

  page.ExeNamesLB.Select("A=a.exe");
  page.handlers.DelExeBtnClick();
  EXPECT_EQ(page.ExeNamesLB.items, Items{"B=b.exe"});
  EXPECT_TRUE(page.flags.ExeNamesChanged);

  // A set flag stays set through a later click that changes nothing.
  page.handlers.DeleteBtnClick();
  EXPECT_TRUE(page.flags.IgnoreChanged);
}

// Unchecking and rechecking UseIgnoreCB ends where it began, yet SwitchesChanged stays set. The
// flag records that a change happened, not that the state differs.
TEST(SwitchHandlers, AnyChangeSetsSwitchesChangedAndUndoingKeepsIt) {
  FakeSetupPage page;
  page.UseIgnoreCB.SetChecked(false);
  page.UseIgnoreCB.SetChecked(true);
  EXPECT_TRUE(page.flags.SwitchesChanged);
  EXPECT_FALSE(page.flags.IgnoreChanged || page.flags.ExeNamesChanged);

  // Each change runs on its own fresh page, so a flag set by one change can't hide another change
  // that sets nothing.
  for (auto change : std::vector<std::function<void(FakeSetupPage&)>>{
           [](FakeSetupPage& p) { p.ScanForExeCB.SetChecked(false); },
           [](FakeSetupPage& p) { p.StealthModeCB.SetChecked(false); },
           [](FakeSetupPage& p) {
             // Setting a text and then clearing it still leaves the flag set.
             p.DistributionEB.SetText("2026-12");
             p.DistributionEB.SetText("");
           },
       }) {
    FakeSetupPage other;
    change(other);
    EXPECT_TRUE(other.flags.SwitchesChanged);
  }
}

// Unlike AddBtnClick, this path joins with a backslash even when both parts are empty, giving "\",
// and has no empty-maker check. Equal entries are added twice.
TEST(AddToIgnoreList, AddsMakerBackslashApplicationUntested) {
  FakeSetupPage page;
  page.handlers.AddToIgnoreList("Acme", "Editor");
  page.handlers.AddToIgnoreList("Acme", "Editor");
  page.handlers.AddToIgnoreList("", "");
  page.handlers.AddToIgnoreList("Microsoft\\Office", "Word");
  EXPECT_EQ(page.IgnoreLB.items,
            (Items{"\\", "Acme\\Editor", "Acme\\Editor", "Microsoft\\Office\\Word"}));
  EXPECT_TRUE(page.flags.IgnoreChanged);
  EXPECT_TRUE(page.boxes.empty());
}

TEST(AddToIgnoreList, RefusesAnEntryHoldingEquals) {
  FakeSetupPage page;
  page.handlers.AddToIgnoreList("Acme", "x=y");
  EXPECT_EQ(page.boxes, (std::vector<ShownBox>{{"An Ignore List entry can't contain \"=\"",
                                                "ERROR"}}));
  EXPECT_TRUE(page.IgnoreLB.items.empty());
  EXPECT_FALSE(page.flags.IgnoreChanged);
}

// A row whose AppName holds a line break would write two lines, read back as two other
// entries (the second one a whole maker). The answer tells "Ignore and Del All" to stop.
TEST(AddToIgnoreList, RefusesWhatTheFileCouldNotGiveBackAndSaysSo) {
  struct Case {
    std::string appMaker, appName, message;
  };
  const Case cases[] = {
      {"Acme", "Editor\r\nMicrosoft", "An Ignore List entry can't contain a line break"},
      {"Acme\n", "Editor", "An Ignore List entry can't contain a line break"},
      {"Acme", "\r", "An Ignore List entry can't contain a line break"},
      {"Acme", "a=b", "An Ignore List entry can't contain \"=\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.appMaker + "|" + c.appName);
    FakeSetupPage page;
    // A refusal returns false after showing the box, and the list and flag stay untouched.
    EXPECT_FALSE(page.handlers.AddToIgnoreList(c.appMaker, c.appName));
    EXPECT_EQ(page.boxes, (std::vector<ShownBox>{{c.message, "ERROR"}}));
    EXPECT_TRUE(page.IgnoreLB.items.empty());
    EXPECT_FALSE(page.flags.IgnoreChanged);
  }
  // Accepted entries return true, including the empty pair.
  FakeSetupPage page;
  EXPECT_TRUE(page.handlers.AddToIgnoreList("Acme", "Editor"));
  EXPECT_TRUE(page.handlers.AddToIgnoreList("", ""));
}

// With refuseAdds set, each add handler lets EStringListError out and neither flag is set. So a
// flag is not raised when the list box refuses the entry.
TEST(AddHandlers, AListBoxThatRefusesTheEntryLeavesTheFlag) {
  FakeSetupPage page;
  page.IgnoreLB.refuseAdds = page.ExeNamesLB.refuseAdds = true;
  page.MakerEB.text = "Acme";
  page.ApplicationEB.text = "Editor";
  page.ExeNameEB.text = "editor.exe";
  EXPECT_THROW(page.handlers.AddBtnClick(), EStringListError);
  EXPECT_THROW(page.handlers.AddExeBtnClick(), EStringListError);
  EXPECT_THROW(page.handlers.AddToIgnoreList("Acme", "Editor"), EStringListError);
  EXPECT_FALSE(page.flags.IgnoreChanged || page.flags.ExeNamesChanged);
}

}  // namespace
