// Hit-testing the grid's geometry: indicator, titles, separators, cells, beyond the last
// column, with and without horizontal scrolling.
#include "winlayer/grid/model/ColumnLayout.h"

#include <gtest/gtest.h>

namespace {
// Each column also takes one pixel for its separator line. The indicator plus its line covers x
// 0..11, column 0 then covers 101 pixels and each later column 65, so the last column ends at 12 +
// 101 + 65 * 5 - 1 = 437.
ColumnLayout SixColumns() {
  ColumnLayout layout;
  layout.indicatorWidth = 11;
  layout.rowHeight = 18;
  layout.titleHeight = 18;
  layout.columns = {{"UserName", "UserName", 100}, {"AppMaker", "AppMaker", 64},
                    {"AppName", "AppName", 64},    {"Version", "Version", 64},
                    {"Verification", "Verification", 64}, {"AppPath", "AppPath", 64}};
  return layout;
}
}  // namespace

// Rows start below the 18-pixel titles, one per 18 pixels: y 74 gives (74 - 18) / 18 = row 3. The
// separator's grab zone reaches a few pixels to each side of x 112, but only in the title band; at
// y 40, x 112 is still a cell of column 0.
TEST(ColumnLayout, HitTest) {
  const ColumnLayout layout = SixColumns();
  // Column 0 spans x 12..111, its line at 112; column 1 starts at 113.
  struct Case {
    int x, y;
    HitArea area;
    int column, row;
  } cases[] = {
      {5, 5, HitArea::Corner, -1, -1},        {5, 20, HitArea::Indicator, -1, 0},
      {5, 18 + 18 * 3 + 2, HitArea::Indicator, -1, 3},
      {50, 5, HitArea::Title, 0, -1},         {112, 5, HitArea::TitleSeparator, 0, -1},
      {109, 5, HitArea::TitleSeparator, 0, -1}, {115, 5, HitArea::TitleSeparator, 0, -1},
      {120, 5, HitArea::Title, 1, -1},        {50, 40, HitArea::Cell, 0, 1},
      {112, 40, HitArea::Cell, 0, 1},         {113, 40, HitArea::Cell, 1, 1},
      {12 + 101 + 65 * 5 - 2, 40, HitArea::Cell, 5, 1},
      {12 + 101 + 65 * 5 + 10, 40, HitArea::Nowhere, -1, -1},
      {-1, 40, HitArea::Nowhere, -1, -1},
  };
  for (const Case& c : cases) {
    GridHit hit = layout.HitTest(c.x, c.y);
    EXPECT_EQ(hit.area, c.area) << c.x << "," << c.y;
    EXPECT_EQ(hit.column, c.column) << c.x << "," << c.y;
    EXPECT_EQ(hit.row, c.row) << c.x << "," << c.y;
  }
}

TEST(ColumnLayout, ScrolledAndResized) {
  ColumnLayout layout = SixColumns();
  // Unscrolled, column 5 runs to x 437, past the 300-pixel client, so leftColumn has to move off
  // 0.
  layout.ScrollIntoView(5, 300);  // a 300-pixel client area cannot show column 5 at first
  EXPECT_GT(layout.leftColumn, 0);
  const CellBox cell = layout.Cell(2, 5);
  EXPECT_LE(cell.left + cell.width, 300);
  EXPECT_EQ(cell.top, 18 + 2 * 18);
  EXPECT_EQ(layout.HitTest(cell.left + 1, cell.top + 1).column, 5);
  layout.ScrollIntoView(0, 300);
  EXPECT_EQ(layout.leftColumn, 0);

  // A width below the minimum is raised to kMinWidth.
  layout.Resize(1, 1);
  EXPECT_EQ(layout.columns[1].width, ColumnLayout::kMinWidth);
  layout.Resize(1, 150);
  // At width 150, column 1 spans x 113..262 with its line at 263, so x 253 still falls in it.
  EXPECT_EQ(layout.HitTest(113 + 140, 40).column, 1);
  // 151 is the new width plus its separator line.
  EXPECT_EQ(layout.TotalWidth(), 12 + 101 + 151 + 65 * 4);
  // 18 title pixels, ten full rows and 5 pixels of a further row: VisibleRows counts the partial
  // row, WholeRows does not.
  EXPECT_EQ(layout.VisibleRows(18 + 18 * 10 + 5), 11);
  EXPECT_EQ(layout.WholeRows(18 + 18 * 10 + 5), 10);
}
