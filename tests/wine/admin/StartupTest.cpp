// The administration program's start and end as a user meets them: the main window's frame and
// pages, the legend, the table shown in the grid, the error box when the table is missing,
// the about box, and the exit code.
#include "tests/wine/admin/AdminFixture.h"

#include <algorithm>

namespace admin_test {
namespace {

constexpr const char* kLegend =
    " Verification Field:  -1=Exe not found   0=Exe Location unknown    1=Exe existance "
    "verified    2=On Disk, not in Registry";

using Startup = AdminProgram;

TEST_F(Startup, ShowsItsFrameLegendAndTheTableThenEndsWithExitCodeZero) {
  MakeResultsTable(folder_, {{"PC01", "Maker", "Editor", "2.0", "C:\\Tools\\editor.exe", 1},
                             {"PC01", "", "", "", "C:\\Games\\run.exe", 2},
                             {"PC02", "Acme", "Tool", "1.0", "", -1}});
  Start();
  ASSERT_NE(WaitForMainWindow(), nullptr);

  const RECT frame = wt::WindowRect(main_);
  EXPECT_EQ(frame.left, 227);
  EXPECT_EQ(frame.top, 187);
  EXPECT_EQ(frame.right - frame.left, 760);
  EXPECT_EQ(frame.bottom - frame.top, 500);
  EXPECT_TRUE(GetWindowLongA(main_, GWL_STYLE) & WS_THICKFRAME);

  // The Logged Results page is the one shown; the legend reads exactly so, in its own line.
  ASSERT_NE(ResultsSheet(), nullptr);
  EXPECT_TRUE(wt::IsShown(ResultsSheet()));
  EXPECT_FALSE(wt::IsShown(SetupSheet()));
  HWND legend = wt::FindChild(main_, "Static", kLegend);
  ASSERT_NE(legend, nullptr);
  EXPECT_EQ(wt::Text(legend).size(), 121u);
  const RECT legendPlace = wt::WindowRect(legend);
  const RECT grid = wt::WindowRect(Grid());
  EXPECT_LE(legendPlace.bottom, grid.top);  // above the grid
  EXPECT_LT(legendPlace.bottom - legendPlace.top, 16);  // the smaller font

  // The three tool buttons show their hints as their names.
  for (const char* hint : {"Empty Table (Fresh Scans)", "CSV Output", "About"})
    EXPECT_NE(wt::FindChild(main_, "Button", hint), nullptr) << hint;

  EXPECT_EQ(wt::WaitForMessageBox(app_->Id(), 300).Box, nullptr);
  Screenshot("main-window", main_);

  // Resting the mouse on a tool button shows its hint.
  const RECT csv = wt::WindowRect(wt::FindChild(main_, "Button", "CSV Output"));
  SetCursorPos((csv.left + csv.right) / 2 - 3, (csv.top + csv.bottom) / 2);
  SetCursorPos((csv.left + csv.right) / 2, (csv.top + csv.bottom) / 2);
  HWND tip = nullptr;
  EXPECT_TRUE(wt::WaitUntil(
      [&] {
        for (HWND window : wt::TopWindows(app_->Id()))
          if (wt::ClassName(window) == "tooltips_class32" && wt::IsShown(window)) tip = window;
        return tip != nullptr;
      },
      5000));
  if (tip) {
    RECT area = wt::WindowRect(main_);
    area.bottom = std::max(area.bottom, wt::WindowRect(tip).bottom);
    Sleep(300);
    EXPECT_TRUE(wt::SaveScreenshot(folder_ + "\\tool-button-hint.png", area));
  }
  SetCursorPos(0, 0);
  CloseAndExpectExitZero();
  // Nothing was changed, so no settings file is written.
  EXPECT_FALSE(wt::FileExists(folder_ + "\\VELTRASK.INI"));
  EXPECT_EQ(ReadResultsTable(folder_).size(), 3u);
}

TEST_F(Startup, WithoutTheTableShowsTheEngineErrorThenAnEmptyGrid) {
  Start();
  const wt::MessageBoxContent box = WaitForShownMessageBox(app_->Id(), 15000);
  ASSERT_NE(box.Box, nullptr);
  EXPECT_EQ(box.Caption, "Veltrask Admin");
  EXPECT_EQ(box.Text, "unable to open database file.");
  EXPECT_TRUE(ShowsIcon(box.Box));
  EXPECT_EQ(box.Buttons, std::vector<std::string>{"OK"});
  Screenshot("error-box", box.Box);
  EXPECT_TRUE(wt::ClickMessageBoxButton(box.Box, "OK"));

  ASSERT_NE(WaitForMainWindow(), nullptr);
  Screenshot("main-window-without-table", main_);
  // The program never makes the table.
  EXPECT_FALSE(wt::FileExists(folder_ + "\\Results.db"));
  CloseAndExpectExitZero();
}

TEST_F(Startup, AboutBoxIsShownHiddenByOkAndByItsCloseButtonAndShownAgain) {
  MakeResultsTable(folder_, {});
  Start();
  ASSERT_NE(WaitForMainWindow(), nullptr);
  HWND about = wt::WaitForTopWindow(app_->Id(), "About", "VeltraskWindow");
  ASSERT_NE(about, nullptr);
  EXPECT_FALSE(wt::IsShown(about));
  HWND aboutButton = wt::FindChild(main_, "Button", "About");

  wt::PressButton(aboutButton);
  ASSERT_TRUE(wt::WaitUntil([&] { return wt::IsShown(about); }, 5000));
  EXPECT_NE(wt::FindChild(about, "Static", "Veltrask - Software scanner"), nullptr);
  EXPECT_NE(wt::FindChild(about, "Static", "Version 1.1.2 (beta)"), nullptr);
  EXPECT_NE(wt::FindChild(about, "Static", "For information, patches, and full release versions"),
            nullptr);
  // Centred on the screen.
  const RECT place = wt::WindowRect(about);
  EXPECT_NEAR((place.left + place.right) / 2, GetSystemMetrics(SM_CXSCREEN) / 2, 2);
  EXPECT_NEAR((place.top + place.bottom) / 2, GetSystemMetrics(SM_CYSCREEN) / 2, 2);
  Screenshot("about-box", about);

  wt::PressButton(wt::FindChild(about, "Button", "OK"));
  ASSERT_TRUE(wt::WaitUntil([&] { return !wt::IsShown(about); }, 5000));

  wt::PressButton(aboutButton);
  ASSERT_TRUE(wt::WaitUntil([&] { return wt::IsShown(about); }, 5000));
  PostMessageA(about, WM_SYSCOMMAND, SC_CLOSE, 0);  // its close button
  ASSERT_TRUE(wt::WaitUntil([&] { return !wt::IsShown(about); }, 5000));
  EXPECT_TRUE(app_->Running());

  wt::PressButton(aboutButton);
  ASSERT_TRUE(wt::WaitUntil([&] { return wt::IsShown(about); }, 5000));
  // OK is the default button: Enter in the box presses it.
  ASSERT_TRUE(wt::WaitUntil([&] { return GetForegroundWindow() == about; }, 5000));
  wt::SendKey(VK_RETURN);
  ASSERT_TRUE(wt::WaitUntil([&] { return !wt::IsShown(about); }, 5000));

  wt::PressButton(aboutButton);
  ASSERT_TRUE(wt::WaitUntil([&] { return wt::IsShown(about); }, 5000));
  CloseAndExpectExitZero();
}

}  // namespace
}  // namespace admin_test
