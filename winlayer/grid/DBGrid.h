// TDBGrid: the data-aware grid as a Win32 child control. It shows a GridSource (a table in its
// own order) through GridModel, reading only the rows on the screen, and draws everything
// itself: the title row with the column titles, the indicator column marking the current row,
// the cells with their column and row lines, the selected rows highlighted (also without the
// focus). The current cell is always open in an edit control laid over it; its changed text is
// posted to the row when the current cell changes or on Enter, Escape restores it.
//
// Operator input (the selection rules are GridModel's):
//   mouse, either button, on a cell or the indicator: that row (and cell) becomes current; a
//     plain press selects only that row, Ctrl+press toggles it; a right click then asks for the
//     popup menu (OnPopup) at the mouse;
//   a title: OnTitleClick(column), nothing else; a title separator: drag to resize the column;
//   Up, Down, PgUp, PgDn, Ctrl+Home, Ctrl+End: move the current row and empty the selection;
//     Shift+Up, Shift+Down extend it; Tab, Shift+Tab: next or previous cell;
//   menu key or Shift+F10: OnPopup at the current cell, changing nothing;
//   Ctrl+Delete: asks "Delete record?" ("Delete all selected records?" for more than one
//     selected row) with OK and Cancel, then deletes the selected rows, or the current row when
//     none is selected;
//   scroll bar and mouse wheel: move the current row; the thumb lies at the top row's
//     approximate place in the table.
// Insert, or Down on the last row, opens a new row below the last one (marked "*"); leaving it
// appends it to the table when a cell was changed, else drops it; Escape drops it, and so does
// the focus leaving the grid while it is unchanged. Ctrl+Delete on it asks "Delete record?"
// like on any row, then drops it; Cancel keeps it open with its cells.
//
// The source hears of the current row after every move (CurrentRowChanged), of an edit's
// first change (EditStarted) and of the new row (InsertStarted, InsertChanged); over the
// results table that keeps resultsTbl on the grid's row, in edit mode while an edit is open
// and in insert mode on the new row, so the table's next move posts it, and the commands
// reading the table's current row read the row the grid shows as current (see
// source/ResultsGridSource.h). Changes the source reports are read back through one posted
// message, however many arrive; closing the source is handled at once.
//
// Failures of the source (a post that fails, a row that is gone) go to OnError; without a
// handler they are shown in a message box. No exception leaves the window procedure.
//
// The object owns its window (destroyed with it) and the editor; it does not own the source or
// the font (WM_SETFONT), which must outlive it.
#pragma once

#include <windows.h>

#include "winlayer/grid/model/GridModel.h"

#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class TDBGrid {
public:
  TDBGrid();
  ~TDBGrid();
  TDBGrid(const TDBGrid&) = delete;
  TDBGrid& operator=(const TDBGrid&) = delete;

  // Creates the window as a child of parent with the control id and place (client pixels).
  void Create(HWND parent, int id, const RECT& rect);
  HWND Handle() const { return window_; }

  // The rows to show; null shows none. Also call after the source's set of fields changed.
  void SetDataSource(GridSource* source);
  // Columns left to right; a width of 0 is the field's default display width: that many
  // average characters of the grid's font, plus the cell margins.
  void SetColumns(std::vector<GridColumn> columns);
  const std::vector<GridColumn>& Columns() const { return model_.layout.columns; }
  // Set before Create: the title row and the indicator are laid out when the font is applied.
  GridOptions& Options() { return model_.options; }

  // Events.
  std::function<void(int column)> OnTitleClick;
  std::function<void(POINT screen)> OnPopup;  // after the right-click selection rule
  std::function<void()> OnCellChange;         // the current row or column changed
  std::function<void(const std::exception&)> OnError;

  // The selected rows as bookmarks in table order, entry 0 the topmost; no duplicates.
  const RowSelection& SelectedRows() const { return model_.Selection(); }
  // The current column's field name, or none.
  std::optional<std::string> SelectedField() const { return model_.SelectedField(); }
  std::optional<Bookmark> CurrentBookmark() const { return model_.Current(); }
  int CurrentColumn() const { return model_.CurrentColumn(); }
  // The row at the top of the grid.
  std::optional<Bookmark> TopBookmark() const { return model_.Top(); }

  // Where a cell is in client pixels: visibleRow 0 is the first row below the titles (-1 the
  // title row), column -1 the indicator.
  RECT CellRect(int visibleRow, int column) const;

  // Writes an open edit to its row now (raises the source's error when that fails).
  void PostEdit();
  // Leaves the current row because the window holding the grid closes, as a move to another
  // row would: posts an open edit, appends a changed new row, drops an unchanged one. A failure
  // is reported as a failed move's is (OnError) and the row stays open with its text; false
  // then, so that the window can stay open.
  bool LeaveRow();
  // Re-reads the source: rows changed, or it opened or closed (closing empties the selection).
  void DataChanged();
  // Makes a row current because the table's cursor moved there (the selection stays).
  void GotoRow(Bookmark row);

private:
  static void RegisterClassOnce();
  static LRESULT CALLBACK WindowProc(HWND, UINT, WPARAM, LPARAM);
  static LRESULT CALLBACK EditorProc(HWND, UINT, WPARAM, LPARAM, UINT_PTR, DWORD_PTR);
  LRESULT Dispatch(UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT EditorMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
  // Runs a model action, then Sync; a failure goes to ShowError. False when it failed.
  template <typename Action>
  bool Guarded(Action action);
  void ShowError(const std::exception& error);

  void OnCreate();
  void OnPaint();
  void Paint(HDC dc, const RECT& client);
  void PaintTitles(HDC dc, const RECT& client);
  void PaintRows(HDC dc, const RECT& client, const std::vector<GridRow>& rows);
  void PaintIndicator(HDC dc, const RECT& cell, bool current, bool isNew, bool editing);
  void OnSize();
  void OnMouseDown(int x, int y, bool right, bool ctrl);
  void OnMouseMove(int x, int y);
  void OnMouseUp(int x, int y, bool right);
  bool OnKey(WPARAM key);
  void OnVScroll(int code, int position);
  void OnHScroll(int code);
  void OnWheel(int delta);
  void DeleteSelected();
  bool ConfirmDelete();
  void PostRefresh();
  void LoseFocus();
  void RequestPopupAtCurrentCell();
  void RequestPopup(POINT screen);
  void ApplyFont(HFONT font);
  int DefaultWidth(const GridColumn& column) const;
  void ResolveWidths();

  // After every change of the model: the editor, the scroll bars, the table's cursor, the
  // change event and a repaint.
  void Sync();
  void PlaceEditor();
  void UpdateScrollBars();
  std::optional<int> VisibleIndexOf(Bookmark row);
  // The current row's place among the shown rows: its bookmark, or kNewRow on the new row.
  std::optional<Bookmark> CurrentRowKey() const;
  RECT ClientRect() const;

  HWND window_ = nullptr;
  HWND editor_ = nullptr;
  HFONT font_ = nullptr;
  GridModel model_;
  std::vector<GridColumn> requestedColumns_;  // as given, with 0 for default widths
  std::vector<GridRow> shown_;                // rows of the last paint, top first
  bool settingEditorText_ = false;
  bool refreshPosted_ = false;
  bool losingFocus_ = false;
  bool confirming_ = false;  // the Ctrl+Delete question is up: the focus comes back
  std::optional<Bookmark> pendingCursor_;  // where the source's cursor moved, not yet followed
  std::optional<Bookmark> lastCurrent_;
  int lastColumn_ = -1;
  int averageCharWidth_ = 6;
  // Mouse: a drag of a title separator, or a press on a title.
  int resizingColumn_ = -1;
  int resizeStartX_ = 0, resizeStartWidth_ = 0;
  int pressedTitle_ = -1;
};
