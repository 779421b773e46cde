// Columns before leftColumn are scrolled out to the left and take no space.
#include "winlayer/grid/model/ColumnLayout.h"

#include <algorithm>

// Adds each shown column's width plus its line after the indicator, so with indicatorWidth 11,
// widths 64 and leftColumn 0, column 2 starts at 12 + 65 + 65 = 142; a column before leftColumn
// gets leftColumn's left edge.
int ColumnLayout::ColumnLeft(int column) const {
  int x = indicatorWidth + kLine;
  for (int c = leftColumn; c < column && c < Count(); ++c) x += columns[c].width + kLine;
  return x;
}

CellBox ColumnLayout::Cell(int row, int column) const {
  // The height leaves out the row line below the cell; at() throws for a column out of range.
  return {ColumnLeft(column), titleHeight + row * rowHeight, columns.at(column).width,
          rowHeight - kLine};
}

CellBox ColumnLayout::TitleCell(int column) const {
  return {ColumnLeft(column), 0, columns.at(column).width, titleHeight - kLine};
}

int ColumnLayout::VisibleRows(int clientHeight) const {
  const int space = clientHeight - titleHeight;
  // Rounds up so a partly shown row counts: height 60 leaves 43 pixels, (43 + 16) / 17 = 3 rows.
  return space <= 0 ? 0 : (space + rowHeight - 1) / rowHeight;
}

int ColumnLayout::WholeRows(int clientHeight) const {
  // Rounds down (43 / 17 = 2) but never returns 0.
  return std::max(1, (clientHeight - titleHeight) / rowHeight);
}

int ColumnLayout::WholeColumns(int clientWidth) const {
  int x = indicatorWidth + kLine, n = 0;
  for (int c = leftColumn; c < Count(); ++c) {
    x += columns[c].width + kLine;
    // A column still counts when only its right line falls past the client width.
    if (x > clientWidth + kLine) break;
    ++n;
  }
  return n;
}

int ColumnLayout::TotalWidth() const {
  int x = indicatorWidth + kLine;
  for (const auto& column : columns) x += column.width + kLine;
  return x;
}

GridHit ColumnLayout::HitTest(int x, int y) const {
  if (x < 0 || y < 0) return {};
  const bool inTitle = y < titleHeight;
  const int row = inTitle ? -1 : (y - titleHeight) / rowHeight;
  if (x < indicatorWidth + kLine) {
    if (inTitle) return {HitArea::Corner, -1, -1};
    return {HitArea::Indicator, -1, row};
  }
  for (int c = leftColumn; c < Count(); ++c) {
    const int right = ColumnLeft(c) + columns[c].width;  // the line right of the column
    // The grip is tested before the column body, so the last three pixels inside a title also
    // start a resize.
    if (inTitle && x >= right - kSeparatorGrip && x <= right + kSeparatorGrip)
      return {HitArea::TitleSeparator, c, -1};
    if (x <= right) return inTitle ? GridHit{HitArea::Title, c, -1} : GridHit{HitArea::Cell, c, row};
  }
  return {};
}

void ColumnLayout::Resize(int column, int width) {
  // Narrower requests become kMinWidth; at() throws for a bad column.
  columns.at(column).width = std::max(kMinWidth, width);
}

void ColumnLayout::ScrollIntoView(int column, int clientWidth) {
  if (column < 0 || column >= Count()) return;
  if (column < leftColumn) {
    leftColumn = column;
    return;
  }
  // Shifts the view one column at a time until the column's right edge fits, stopping at the
  // column itself when it is wider than the client.
  while (leftColumn < column && ColumnLeft(column) + columns[column].width > clientWidth)
    ++leftColumn;
}
