// The merge progress window as the operator sees it while many waiting files are merged: its
// caption, "Merging data files..." above the name of the file being merged, painted anew from
// file to file although the program processes no events meanwhile, and hidden at the end.
#include "tests/wine/admin/merge/MergeFixture.h"

#include <set>
#include <utility>

namespace admin_test {
namespace {

using MergeProgress = MergeAtStart;

constexpr const char* kMerging = "Merging data files...";

TEST_F(MergeProgress, ShowsMergingDataFilesAboveEachFileNameWhileItRuns) {
  constexpr int kFiles = 300;
  constexpr int kFindings = 60;
  MakeResultsTable(folder_, {{"Other", "Stays", "Here", "1", "", 0}});
  const std::set<std::string> waiting = WriteManyResultsFiles(folder_, kFiles, kFindings);

  Start();
  const ProgressWindow progress = FindProgressWindow(app_->Id());
  ASSERT_NE(progress.Window, nullptr);
  ASSERT_NE(progress.FilenameLbl, nullptr);
  // Watched as the operator watches it until the main window is up: the label texts read
  // while it is shown, and what the screen shows of the window once a file name is in it.
  std::set<std::pair<std::string, std::string>> textsSeen;
  std::set<std::string> namesSeen;
  std::set<std::vector<unsigned>> picturesSeen;
  int pictureFiles = 0;
  const bool mainCameUp = wt::WaitUntil(
      [&] {
        if (wt::IsShown(progress.Window)) {
          const std::string upper = wt::StoredText(progress.Label1);
          const std::string name = wt::StoredText(progress.FilenameLbl);
          textsSeen.insert({upper, name});
          if (upper == kMerging && waiting.count(name)) {
            namesSeen.insert(name);
            const RECT frame = wt::WindowRect(progress.Window);
            if (picturesSeen.insert(CaptureScreen(frame)).second && pictureFiles < 3)
              wt::SaveScreenshot(folder_ + "\\merging-" + std::to_string(++pictureFiles) + ".png",
                                 frame);
          }
        }
        for (HWND window : wt::TopWindows(app_->Id()))
          if (wt::StoredText(window) == "Veltrask Administrator" && wt::IsShown(window))
            return true;
        return false;
      },
      60000, 1);
  ASSERT_TRUE(mainCameUp);
  EXPECT_EQ(wt::StoredText(progress.Window), "Pleast Wait.");
  EXPECT_FALSE(GetWindowLongA(progress.Window, GWL_STYLE) & WS_SYSMENU);  // no close button
  // Between its show and the setting of its labels it may still hold the texts it was made
  // with; after that only "Merging data files..." above an empty text or a waiting file.
  for (const auto& [upper, name] : textsSeen) {
    const bool asMade = upper == "Mergeing Data Files...." && (name == "none" || name.empty());
    const bool merging = upper == kMerging && (name.empty() || waiting.count(name) == 1);
    EXPECT_TRUE(asMade || merging) << "\"" << upper << "\" above \"" << name << "\"";
  }
  // Several names went by, and the screen showed the window painted anew as they did.
  EXPECT_GE(namesSeen.size(), 3u);
  EXPECT_GE(picturesSeen.size(), 2u);
  EXPECT_FALSE(wt::IsShown(progress.Window));  // hidden once the merge ended well
  RecordProperty("names_seen", static_cast<int>(namesSeen.size()));
  RecordProperty("pictures_seen", static_cast<int>(picturesSeen.size()));

  ASSERT_NE(WaitForMainWindow(), nullptr);
  CloseAndExpectExitZero();
  EXPECT_EQ(ReadResultsTable(folder_).size(), 1u + kFiles * kFindings);
  EXPECT_TRUE(ListedNames(folder_ + "\\*.zvd").empty());
}

}  // namespace
}  // namespace admin_test
