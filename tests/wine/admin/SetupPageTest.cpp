// The Scan Setup page driven as a user would: typing into the edits, pressing the buttons,
// answering the ERROR box, and closing the window, which writes the changed settings.
#include "tests/wine/admin/AdminFixture.h"

#include <algorithm>

namespace admin_test {
namespace {

using SetupPage = AdminProgram;

TEST_F(SetupPage, AddsEntriesRefusesMissingInputAndWritesTheSettingsAtClose) {
  MakeResultsTable(folder_, {});
  ASSERT_TRUE(wt::WriteFile(folder_ + "\\VELTRASK.INI",
                            "[Switches]\r\nUseIgnoreList=0\r\n[Other]\r\nKeep=1\r\n"));
  Start();
  ASSERT_NE(WaitForMainWindow(), nullptr);
  HWND sheet = ShowSetupPage();
  ASSERT_NE(sheet, nullptr);

  // Loading set the box from the file.
  HWND useIgnore = wt::FindChild(sheet, "Button", "&Use Ignore List");
  ASSERT_NE(useIgnore, nullptr);
  EXPECT_EQ(SendMessageA(useIgnore, BM_GETCHECK, 0, 0), BST_UNCHECKED);

  // In tab order: MakerEB, ApplicationEB, ExeNameEB, DistributionEB; IgnoreLB, ExeNamesLB.
  const std::vector<HWND> edits = ChildrenOfClass(sheet, "Edit");
  const std::vector<HWND> lists = ChildrenOfClass(sheet, "ListBox");
  ASSERT_EQ(edits.size(), 4u);
  ASSERT_EQ(lists.size(), 2u);
  HWND maker = edits[0], application = edits[1], exeName = edits[2];

  wt::TypeText(maker, "Acme");
  wt::TypeText(application, "Editor");
  wt::PressButton(wt::FindChild(sheet, "Button", "&Add"));
  ASSERT_TRUE(wt::WaitUntil([&] { return ListBoxItems(lists[0]).size() == 1; }, 5000));
  EXPECT_EQ(ListBoxItems(lists[0]), std::vector<std::string>{"Acme\\Editor"});

  // Add for the EXE names without an executable name: one ERROR box, nothing added.
  wt::PressButton(wt::FindChild(sheet, "Button", "A&dd"));
  const wt::MessageBoxContent box = WaitForShownMessageBox(app_->Id());
  ASSERT_NE(box.Box, nullptr);
  EXPECT_EQ(box.Caption, "ERROR");
  EXPECT_EQ(box.Text, "You must enter an EXE file name");
  EXPECT_FALSE(ShowsIcon(box.Box));
  Screenshot("error-box", box.Box);
  EXPECT_TRUE(wt::ClickMessageBoxButton(box.Box, "OK"));
  EXPECT_TRUE(ListBoxItems(lists[1]).empty());

  wt::TypeText(exeName, "editor.exe");
  wt::PressButton(wt::FindChild(sheet, "Button", "A&dd"));
  ASSERT_TRUE(wt::WaitUntil([&] { return ListBoxItems(lists[1]).size() == 1; }, 5000));
  EXPECT_EQ(ListBoxItems(lists[1]), std::vector<std::string>{"Editor=editor.exe"});
  Screenshot("scan-setup-page", main_);

  // "&Close" closes the window as its frame does.
  wt::PressButton(wt::FindChild(sheet, "Button", "&Close"));
  ASSERT_TRUE(app_->WaitForExit(15000));
  EXPECT_EQ(app_->ExitCode(), 0u);
  const std::string ini = wt::ReadFile(folder_ + "\\VELTRASK.INI");
  EXPECT_NE(ini.find("[Ignore Apps]\r\nAcme\\Editor=\r\n"), std::string::npos) << ini;
  EXPECT_NE(ini.find("[EXE Names]\r\nEditor=editor.exe\r\n"), std::string::npos) << ini;
  // The switches were not touched: their section and the other one stay as they were.
  EXPECT_NE(ini.find("[Switches]\r\nUseIgnoreList=0\r\n"), std::string::npos) << ini;
  EXPECT_NE(ini.find("[Other]\r\nKeep=1\r\n"), std::string::npos) << ini;
}

TEST_F(SetupPage, FollowsTheWindowSize) {
  MakeResultsTable(folder_, {});
  Start();
  ASSERT_NE(WaitForMainWindow(), nullptr);
  HWND sheet = ShowSetupPage();
  HWND close = wt::FindChild(sheet, "Button", "&Close");
  // At the first size (client 752 x 473 or so: laid out as 752 x 500) Close sits below the
  // divider, 40 pixels left of it.
  RECT client;
  GetClientRect(main_, &client);
  const int m = std::max<int>(client.right, 743) / 2;
  EXPECT_EQ(wt::RectInParent(close).left, m - 40);
  EXPECT_EQ(wt::RectInParent(close).top, std::max<int>(client.bottom, 500) - 84);

  SetWindowPos(main_, nullptr, 0, 0, 908, 627, SWP_NOMOVE | SWP_NOZORDER);
  GetClientRect(main_, &client);
  const int larger = std::max<int>(client.right, 743) / 2;
  ASSERT_TRUE(wt::WaitUntil([&] { return wt::RectInParent(close).left == larger - 40; }, 5000));
  EXPECT_EQ(wt::RectInParent(close).top, std::max<int>(client.bottom, 500) - 84);
  Screenshot("scan-setup-page-large", main_);
  CloseAndExpectExitZero();
}

// Alt with a letter, as the keyboard sends it to the window with the focus.
void SendAltKey(WORD letter) {
  INPUT keys[4] = {};
  for (INPUT& key : keys) key.type = INPUT_KEYBOARD;
  keys[0].ki.wVk = VK_MENU;
  keys[1].ki.wVk = letter;
  keys[2].ki.wVk = letter;
  keys[2].ki.dwFlags = KEYEVENTF_KEYUP;
  keys[3].ki.wVk = VK_MENU;
  keys[3].ki.dwFlags = KEYEVENTF_KEYUP;
  SendInput(4, keys, sizeof(INPUT));
  Sleep(200);
}

void SendLetter(WORD letter) {
  wt::SendKey(letter);
  Sleep(100);
}

TEST_F(SetupPage, TabAndTheLabelsAcceleratorsMoveTheFocus) {
  MakeResultsTable(folder_, {});
  Start();
  ASSERT_NE(WaitForMainWindow(), nullptr);
  HWND sheet = ShowSetupPage();
  const std::vector<HWND> edits = ChildrenOfClass(sheet, "Edit");
  ASSERT_EQ(edits.size(), 4u);
  HWND maker = edits[0], application = edits[1], exeName = edits[2];

  wt::ClickWindow(maker);
  Sleep(200);
  SendLetter('X');
  wt::SendKey(VK_TAB);  // MakerEB -> ApplicationEB
  Sleep(200);
  SendLetter('Y');
  SendAltKey('M');  // "&Maker" -> MakerEB
  SendLetter('Z');
  SendAltKey('E');  // after MakerEB, "&Exe name" comes before "Scan Drives for  &EXE files"
  SendLetter('W');
  SendAltKey('P');  // "A&pplication name" -> ApplicationEB
  SendLetter('V');
  EXPECT_TRUE(wt::WaitUntil([&] { return wt::Text(maker) == "xz"; }, 3000)) << wt::Text(maker);
  EXPECT_EQ(wt::Text(application), "yv");
  EXPECT_EQ(wt::Text(exeName), "w");
  CloseAndExpectExitZero();
}

}  // namespace
}  // namespace admin_test
