// What the data grid reads its rows through: keyset access to one table in the table's own order.
// A row is known by its bookmark (the table's row identity, ordered like the table), so the grid
// never holds the whole table: it asks for the few rows it shows and for neighbours of a row.
// Failures (a row that is gone, an engine error) are thrown as exceptions from ports/Exceptions.h.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

using Bookmark = std::int64_t;

// One row as the grid shows it: the text of every field, in the source's field order.
struct GridRow {
  Bookmark bookmark = 0;
  std::vector<std::string> values;
};

class GridSource {
public:
  virtual ~GridSource() = default;

  // A closed source has no rows; the grid shows none and keeps no selection.
  virtual bool Active() const = 0;
  virtual std::vector<std::string> FieldNames() const = 0;
  // The field's default display width in characters (the widest text it holds).
  virtual int DisplayWidth(int field) const = 0;

  // Up to `count` rows at or after `from` (after it when `inclusive` is false), ascending.
  virtual std::vector<GridRow> RowsFrom(Bookmark from, bool inclusive, int count) = 0;
  // Up to `count` rows before `before`, ascending (the last of them right before `before`).
  virtual std::vector<GridRow> RowsBefore(Bookmark before, int count) = 0;

  // For the scroll bar only: an estimate of the row count, the row nearest a fraction 0..1 of
  // the table, and the fraction at which a row lies.
  virtual std::int64_t ApproxRowCount() = 0;
  virtual std::optional<Bookmark> RowAtFraction(double fraction) = 0;
  virtual double FractionOf(Bookmark row) = 0;

  // Write one field of a row (the grid's in-place edit); throws when the row is gone.
  virtual void Update(Bookmark row, int field, const std::string& text) = 0;
  // Append a row with the given (field, text) pairs, the other fields empty; returns its
  // bookmark. Throws when a text does not fit its field; nothing is appended then.
  virtual Bookmark Insert(const std::vector<std::pair<int, std::string>>& fields) = 0;
  // Delete one row; throws when the row is gone.
  virtual void Delete(Bookmark row) = 0;

  // The grid tells the source which row is current, so that a table cursor can follow it, and
  // when an edit of that row begins (its first changed key) and is cancelled, so that a table
  // can hold the row in edit mode meanwhile and ask for the edit before its cursor moves.
  virtual void CurrentRowChanged(Bookmark) {}
  virtual void EditStarted(Bookmark) {}
  virtual void EditCancelled() {}
  // Likewise for the new row: it opened (InsertStarted), one of its cells changed
  // (InsertChanged, the cell's whole text), it was dropped unposted (EditCancelled). A table
  // holds it meanwhile as its row in insert mode, whose fields show the new row's cells to
  // whoever reads the table's current row, and whose next move asks for it to be appended.
  virtual void InsertStarted() {}
  virtual void InsertChanged(int /*field*/, const std::string& /*text*/) {}

  // Set by the grid. The source calls OnDataChanged when rows changed behind the grid's back or
  // it opened or closed; OnCursorMoved when its own cursor moved to a row (the grid's current
  // row follows); OnPostPending when an open edit must be posted now (before the cursor moves).
  std::function<void()> OnDataChanged;
  std::function<void(Bookmark)> OnCursorMoved;
  std::function<void()> OnPostPending;
};
