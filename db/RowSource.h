// Keyset access to the results table for the grid, so that it reads only the rows it shows: a
// table of 1,000,000 rows opens, scrolls and selects at the cost of a screenful. Every call is
// one indexed read by rowid (ORDER BY rowid with LIMIT), never a scan of the table, except
// RowCount (a count, cached until the next change). Rows come in table order (ascending rowid)
// with their texts in ANSI.
//
// While the table is closed every read gives no rows and RowCount 0 (the grid shows nothing).
// Writes go through the table's cursor rules: the grid edits the current row with
// resultsTbl.Edit / field assignments / Post, or uses UpdateField and DeleteRow below, which
// work by rowid without moving the cursor. Changes are told to the database's observers
// (db/TableObserver.h), whatever made them: the grid refreshes its cache from them.
//
// The grid keeps the table's cursor on its own current row (resultsTbl.GotoBookmark when the
// user moves), so that the commands, which act on the table's current row, act on the row the
// grid shows as current; the table tells it CursorMoved when a command or the export moves.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "db/ResultsSchema.h"
#include "db/Sqlite.h"
#include "db/Table.h"

struct ResultsRow {
  TBookmark RowId = 0;
  std::string UserName, AppMaker, AppName, Version, AppPath;
  std::optional<int16_t> Verification;  // empty for null

  // The grid's cell text by column index (results_schema::ColumnIndex): the text, Verification
  // in decimal, "" for null.
  std::string Text(size_t column) const;
};

class ResultsRowSource {
public:
  explicit ResultsRowSource(TTable& table);
  ~ResultsRowSource();
  ResultsRowSource(const ResultsRowSource&) = delete;
  ResultsRowSource& operator=(const ResultsRowSource&) = delete;

  bool Active() const { return table_.Active(); }

  // Number of rows; cached, recounted after a change was told to the observers.
  int64_t RowCount();

  // Up to count rows with rowid >= first / > after, ascending.
  std::vector<ResultsRow> FetchFrom(TBookmark first, int count);
  std::vector<ResultsRow> FetchAfter(TBookmark after, int count);
  // Up to count rows right before `before` (rowid < before), returned in ascending order.
  std::vector<ResultsRow> FetchBefore(TBookmark before, int count);
  std::vector<ResultsRow> FetchFirst(int count);
  std::vector<ResultsRow> FetchLast(int count);  // the last count rows, ascending

  // For the scroll bar: the row at about `fraction` (0 = first, 1 = last) of the rowid range,
  // and a row's approximate fraction. Exact when rowids have no gaps.
  std::optional<ResultsRow> RowAtFraction(double fraction);
  double FractionOf(TBookmark row);

  std::optional<ResultsRow> ReadRow(TBookmark row);

  // Sets one column of a row from its editing text (as the field stores it, TField::CutToSize;
  // Verification parsed as TField::SetText does, raising EDatabaseError for a bad number).
  // Raises EDatabaseError "resultsTbl: Record not found" when the row is gone. Does not move
  // the table's cursor; when the row is the current one, the table's fields show the new value.
  void UpdateField(TBookmark row, results_schema::ColumnIndex column, const std::string& text);
  // Deletes a row by rowid (nothing when it is gone). When it is the table's current row this is
  // resultsTbl.Delete (the next row becomes current); otherwise the cursor stays.
  void DeleteRow(TBookmark row);

private:
  class CountCache;
  std::vector<ResultsRow> Fetch(SqliteStatement& stmt, TBookmark key, int count);
  SqliteStatement& Statement(SqliteStatement& stmt, const char* where);
  void ReleaseStatements();
  bool Bounds(TBookmark& min, TBookmark& max);

  TTable& table_;
  std::unique_ptr<CountCache> countCache_;
  SqliteStatement fromStmt_, afterStmt_, beforeStmt_, lastStmt_, readStmt_, boundsStmt_;
};
