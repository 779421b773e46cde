// The grid's geometry without a window: the indicator column, the columns with their widths,
// the title row and the data rows, one line between each. Answers where a point lies (which
// row, which column, a column's title or the separator that resizes it) and where a cell is.
#pragma once

#include <string>
#include <vector>

struct GridColumn {
  std::string field;  // the field it shows (its name in the source)
  std::string title;  // the text of its title cell
  int width = 64;     // pixels, without the line to its right
};

struct CellBox {
  int left = 0, top = 0, width = 0, height = 0;
};

enum class HitArea { Nowhere, Corner, Title, TitleSeparator, Indicator, Cell };

struct GridHit {
  HitArea area = HitArea::Nowhere;
  int column = -1;  // column index for Title, TitleSeparator and Cell
  int row = -1;     // visible row index (0 = first row below the titles) for Indicator and Cell
};

class ColumnLayout {
public:
  static constexpr int kLine = 1;            // width of a column or row line
  static constexpr int kSeparatorGrip = 3;   // pixels either side of a title separator
  static constexpr int kMinWidth = 4;

  std::vector<GridColumn> columns;
  int indicatorWidth = 11;
  int rowHeight = 17;     // data row, including its line
  int titleHeight = 17;   // title row, including its line
  int leftColumn = 0;     // first column shown after the indicator (horizontal scrolling)

  int Count() const { return static_cast<int>(columns.size()); }
  // Left edge of a column in client pixels, given the current horizontal scroll.
  int ColumnLeft(int column) const;
  CellBox Cell(int row, int column) const;
  CellBox TitleCell(int column) const;
  // Rows of which at least one pixel shows in a client area of this height.
  int VisibleRows(int clientHeight) const;
  // Rows shown whole in a client area of this height (at least one).
  int WholeRows(int clientHeight) const;
  // Columns shown whole in a client area of this width, counted from leftColumn.
  int WholeColumns(int clientWidth) const;
  int TotalWidth() const;

  GridHit HitTest(int x, int y) const;
  void Resize(int column, int width);
  // Scroll horizontally so that the column is shown whole (as far as the width allows).
  void ScrollIntoView(int column, int clientWidth);
};
