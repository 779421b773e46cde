// The results table as the grid's GridSource: reads through the table layer's keyset row
// source (only the rows asked for), edits a field through resultsTbl when it holds the row in
// edit mode (else by rowid), deletes a row through resultsTbl
// (GotoBookmark, then Delete, so a row that is gone raises "resultsTbl: Record not found"), and
// keeps resultsTbl's cursor on the grid's current row (on the new row: resultsTbl in insert
// mode, holding the new row's cells), so that the commands acting on the table's current row
// act on the row the grid shows as current. The database's change
// notifications reach the grid: every change of rows, the opening and closing of the table,
// and cursor moves made by others (the export leaves the last row current).
//
// Does not own the table; must not outlive it. Registers itself as an observer of the table's
// database for its lifetime.
#pragma once

#include "db/RowSource.h"
#include "db/Table.h"
#include "db/TableObserver.h"
#include "winlayer/grid/model/GridSource.h"

class ResultsGridSource : public GridSource, private TableObserver {
public:
  explicit ResultsGridSource(TTable& table);
  ~ResultsGridSource() override;
  ResultsGridSource(const ResultsGridSource&) = delete;
  ResultsGridSource& operator=(const ResultsGridSource&) = delete;

  bool Active() const override { return table_.Active(); }
  std::vector<std::string> FieldNames() const override;
  int DisplayWidth(int field) const override;

  std::vector<GridRow> RowsFrom(Bookmark from, bool inclusive, int count) override;
  std::vector<GridRow> RowsBefore(Bookmark before, int count) override;

  // From the first and last rowid: exact without gaps, and it never counts the table.
  std::int64_t ApproxRowCount() override;
  std::optional<Bookmark> RowAtFraction(double fraction) override;
  double FractionOf(Bookmark row) override;

  void Update(Bookmark row, int field, const std::string& text) override;
  // The fields' editing texts into the row in insert mode, Post; when a text does not fit or
  // the post fails, the table stays in insert mode (the new row stays open).
  Bookmark Insert(const std::vector<std::pair<int, std::string>>& fields) override;
  void Delete(Bookmark row) override;
  void CurrentRowChanged(Bookmark row) override;
  // resultsTbl.Edit on the row, so that the table's next move (the export's First, a
  // command's GotoBookmark) asks the grid for its open edit and posts it; Cancel on Escape.
  void EditStarted(Bookmark row) override;
  // Cancel of the edit, or of the new row's insert mode.
  void EditCancelled() override;
  // The grid's new row is resultsTbl in insert mode (Append), its typed cells in the fields,
  // so the table's next move (the export's First) asks for it and appends it, and the commands
  // reading the current row read the new row. A Verification that is not a number (yet) shows
  // as empty there.
  void InsertStarted() override;
  void InsertChanged(int field, const std::string& text) override;

private:
  void TableChanged(const TableChange& change) override;
  void UpdateRecord() override;
  static std::vector<GridRow> ToGridRows(const std::vector<ResultsRow>& rows);
  // The first and last rowid, each one indexed read (no aggregate over the table).
  bool Bounds(Bookmark& first, Bookmark& last);
  // resultsTbl.Append unless it already holds the new row in insert mode.
  void HoldNewRow();

  // Set while the grid's own write runs through the table.
  struct WritingScope {
    explicit WritingScope(bool& flag) : flag_(flag) { flag_ = true; }
    ~WritingScope() { flag_ = false; }
    bool& flag_;
  };

  TTable& table_;
  ResultsRowSource rows_;
  bool writing_ = false;
};
