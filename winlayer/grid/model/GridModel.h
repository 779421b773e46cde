// The data grid's behaviour without a window: the current row and column, the rows shown (a
// window onto the source through a RowCache), the multi-row selection, and the text of the
// editor that is open on the current cell. The window part turns messages into the calls
// below and paints what this class says.
//
// Selection rules (multi-select on):
// - a press of either mouse button on a row makes it current (a press on a cell also makes its
//   column current); without Ctrl the selection is emptied and that row selected, with Ctrl
//   that row's selection is toggled;
// - a keyboard move of the current row empties the selection, except Shift+Up and Shift+Down,
//   which extend it from the row where the extending began (moving back towards that row
//   deselects again);
// - the scroll bar and the mouse wheel move the current row without touching the selection;
// - closing the source empties the selection; deleting rows behind the grid's back does not
//   change it (it still names the deleted rows).
// An open edit is posted before the current cell changes; when posting fails the exception
// leaves the call and the current cell stays where it was.
//
// New rows: Insert, or Down on the last row, opens an empty new row after the table's last
// row (it is no row of the table yet). Leaving it appends it to the table when a cell was
// changed, else drops it; Escape drops it, and so does the focus leaving the grid while it is
// unchanged (cancel on exit). The source hears of it opening, of every change of its cells and
// of its dropping (GridSource::InsertStarted, InsertChanged, EditCancelled), so that a table
// can hold it as its current row meanwhile. Closing the grid's window is leaving the row
// (LeaveRow): it posts the edit or appends the new row as a move would.
#pragma once

#include "winlayer/grid/model/ColumnLayout.h"
#include "winlayer/grid/model/GridOptions.h"
#include "winlayer/grid/model/GridSource.h"
#include "winlayer/grid/model/RowCache.h"
#include "winlayer/grid/model/RowSelection.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

enum class GridKey { Up, Down, PageUp, PageDown, FirstRow, LastRow, Tab, BackTab, Enter, Escape, Insert };

class GridModel {
public:
  // The place of the new row in the grid's rows: after every row of the table.
  static constexpr Bookmark kNewRow = INT64_MAX;

  GridModel() = default;

  void SetSource(GridSource* source);
  GridSource* Source() const { return source_; }
  void SetColumns(std::vector<GridColumn> columns);
  // Rows shown whole, which page moves use and the current row is kept within.
  void SetPageRows(int rows);
  int PageRows() const { return pageRows_; }

  ColumnLayout layout;
  GridOptions options;

  bool Active() const { return source_ != nullptr && source_->Active(); }
  // The current row of the table; none on the new row.
  std::optional<Bookmark> Current() const {
    return OnNewRow() ? std::nullopt : current_;
  }
  bool OnNewRow() const { return inserting_; }
  bool NewRowModified() const { return inserting_ && editModified_; }
  int CurrentColumn() const { return currentColumn_; }
  std::optional<Bookmark> Top() const { return top_; }
  const RowSelection& Selection() const { return selection_; }
  // The current column's field, or none when there is no column or it names no field.
  std::optional<std::string> SelectedField() const;
  // The rows to show from the top row on, at most `count`.
  std::vector<GridRow> VisibleRows(int count);
  // The source's field index of a column, or -1.
  int FieldIndex(int column) const;
  // 0..1: where the top row lies in the table, for the scroll bar.
  double ScrollFraction();

  // Editor on the current cell.
  const std::string& EditText() const { return editText_; }
  bool EditModified() const { return editModified_; }
  void SetEditText(const std::string& text);
  void PostEdit();
  void CancelEdit();
  // Leaves the current row as a move to another row does, for the grid going away (its window
  // closing): an open edit is posted, a changed new row appended, an unchanged one dropped.
  // A failure leaves the call with the row, its text and the new row's cells kept.
  void LeaveRow();

  // Operator actions.
  void Press(Bookmark row, std::optional<int> column, bool ctrl);
  void Key(GridKey key, bool shift);
  void ScrollTo(double fraction);
  void MoveBy(int rows);  // scroll bar lines and pages, mouse wheel
  void FocusLost();
  // Drops the new row, if any (Ctrl+Delete on it).
  void CancelNewRow();

  // The rows Ctrl+Delete deletes: the selected rows, or the current row when none is
  // selected; and the question asked first.
  std::vector<Bookmark> DeleteTargets() const;
  static std::string DeleteQuestion(std::size_t count);
  void DeleteRows(const std::vector<Bookmark>& rows);

  // Make a row current as the table's cursor moved there (the selection stays).
  void GotoRow(Bookmark row);
  // Re-read the source: rows changed or the source opened or closed.
  void DataChanged();
  // Forget the cached rows only (cheap); DataChanged is to follow.
  void InvalidateRows() {
    if (cache_) cache_->Invalidate();
  }

private:
  void MoveCurrent(std::optional<Bookmark> row);
  void MoveColumn(int column);
  void KeyMoveTo(std::optional<Bookmark> target);
  void KeyMovePage(int direction);
  void ExtendSelection(int direction);
  void MoveTop(std::optional<Bookmark> top);
  void KeepCurrentVisible();
  void LoadEditText();
  void BeginNewRow();
  bool LeaveNewRow();  // appends or drops it; true when it was appended
  std::optional<Bookmark> LastTop();

  GridSource* source_ = nullptr;
  std::unique_ptr<RowCache> cache_;
  int pageRows_ = 1;
  std::optional<Bookmark> current_;
  std::optional<Bookmark> top_;
  int currentColumn_ = 0;
  RowSelection selection_;
  std::optional<Bookmark> anchor_;  // where Shift+Up/Down extending began
  std::string editText_;
  bool editModified_ = false;  // on the new row: any cell of it changed
  bool inserting_ = false;     // current_ is kNewRow
  std::vector<std::pair<int, std::string>> newFields_;  // the new row's changed cells
};
