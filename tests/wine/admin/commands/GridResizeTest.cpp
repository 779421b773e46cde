// The results grid of pelvorin.exe when the main window changes its size over a table at its
// last row: the grid shows as many rows as fit, the last row at the bottom, read from where the
// current-row mark stands.
#include <string>
#include <vector>

#include "tests/wine/admin/AdminFixture.h"
#include "tests/wine/admin/commands/GridDriver.h"

namespace admin_test {
namespace {

class GridResize : public AdminProgram {};

std::vector<Row> ManyRows(int count) {
  std::vector<Row> rows;
  for (int i = 1; i <= count; ++i)
    rows.push_back({"PC" + std::to_string(i % 7), "Maker", "App" + std::to_string(i), "1", "", 0});
  return rows;
}

TEST_F(GridResize, ATallerWindowAtTheLastRowShowsAsManyRowsAsFit) {
  ASSERT_NO_FATAL_FAILURE(StartWithRows(ManyRows(300)));
  const GridDriver grid(app_->Id(), Grid());
  grid.ClickCell(0, kAppName);
  ASSERT_TRUE(grid.WaitForKeyboardFocus());
  wt::SendKey(VK_END, /*withShift=*/false, /*withControl=*/true);
  const int before = grid.WholeRows();
  EXPECT_TRUE(wt::WaitUntil([&] { return grid.IndicatorRow(before) == before - 1; }, 3000))
      << "the current-row mark is on row " << grid.IndicatorRow(before);

  const RECT place = wt::WindowRect(main_);
  for (int height : {900, 700, 360}) {
    SCOPED_TRACE(height);
    // Kept on the screen, whose pixels show where the mark is.
    SetWindowPos(main_, nullptr, place.left, 40, place.right - place.left, height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    const int rows = grid.WholeRows();
    ASSERT_GT(rows, 5);
    EXPECT_TRUE(wt::WaitUntil([&] { return grid.IndicatorRow(rows) == rows - 1; }, 3000))
        << "the current-row mark is on row " << grid.IndicatorRow(rows) << " of " << rows;
    Screenshot("resized-" + std::to_string(height), main_);
  }
  CloseAndExpectExitZero();
}

}  // namespace
}  // namespace admin_test
