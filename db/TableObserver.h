// Change notification of the results table, for the grid's row cache: every change made through
// the table layer (table, query, row source) is told to every observer of the database.
#pragma once

#include <cstdint>

using TBookmark = int64_t;  // a row's identity: its rowid. Bookmarks compare in table order.

enum class TableChangeKind {
  Opened,       // the table became active
  Closed,       // the table became inactive: show no rows
  Emptied,      // every row removed (EmptyTable)
  Appended,     // RowId: a new row was posted (at the end of the table)
  Updated,      // RowId: a row's fields changed
  Deleted,      // RowId: one row removed
  RowsChanged,  // a statement (TQuery) changed an unknown set of rows: drop the whole cache
  CursorMoved,  // RowId: the table's current row is now RowId (0 when there is none). Sent
                // for every move, also once per row of the export: note it, paint later.
};

struct TableChange {
  TableChangeKind Kind;
  TBookmark RowId = 0;
};

class TableObserver {
public:
  virtual ~TableObserver() = default;
  virtual void TableChanged(const TableChange& change) = 0;
  // Called when the table is about to leave edit or insert mode by a move (First, Next,
  // GotoBookmark, Append, Delete) or a Post: an editor holding text that it has not yet put
  // into the fields puts it there now (the field assignments may raise; the move then fails).
  virtual void UpdateRecord() {}
};
