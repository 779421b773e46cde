// Field indexes of the grid source are the table's stored column order (results_schema).
#include "winlayer/grid/source/ResultsGridSource.h"

#include "db/ResultsSchema.h"
#include "ports/Exceptions.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
constexpr int kSmallIntDisplayWidth = 6;  // "-32768"
}

// Registers with the table's database for change notices; the destructor deregisters, which ties
// the registration to this object's lifetime.
ResultsGridSource::ResultsGridSource(TTable& table) : table_(table), rows_(table) {
  table_.GetDatabase().AddObserver(this);
}

ResultsGridSource::~ResultsGridSource() { table_.GetDatabase().RemoveObserver(this); }

std::vector<std::string> ResultsGridSource::FieldNames() const {
  std::vector<std::string> names;
  for (const auto& column : results_schema::kColumns) names.emplace_back(column.Name);
  return names;
}

// Out-of-range fields have width 0. Text columns use their schema width, and every other kind uses
// the width of the smallest int's widest text.
int ResultsGridSource::DisplayWidth(int field) const {
  if (field < 0 || field >= static_cast<int>(results_schema::kColumns.size())) return 0;
  const auto& column = results_schema::kColumns[static_cast<size_t>(field)];
  return column.Kind == results_schema::ColumnKind::Text ? static_cast<int>(column.Width)
                                                         : kSmallIntDisplayWidth;
}

// Each row's bookmark is its RowId. Its values hold one text per schema column, in schema order.
std::vector<GridRow> ResultsGridSource::ToGridRows(const std::vector<ResultsRow>& rows) {
  std::vector<GridRow> out;
  out.reserve(rows.size());
  for (const auto& row : rows) {
    GridRow gridRow{row.RowId, {}};
    for (size_t c = 0; c < results_schema::kColumns.size(); ++c) gridRow.values.push_back(row.Text(c));
    out.push_back(std::move(gridRow));
  }
  return out;
}

std::vector<GridRow> ResultsGridSource::RowsFrom(Bookmark from, bool inclusive, int count) {
  // No row can follow the largest bookmark, so this returns nothing without a read.
  if (!inclusive && from == std::numeric_limits<Bookmark>::max()) return {};
  return ToGridRows(inclusive ? rows_.FetchFrom(from, count) : rows_.FetchAfter(from, count));
}

std::vector<GridRow> ResultsGridSource::RowsBefore(Bookmark before, int count) {
  return ToGridRows(rows_.FetchBefore(before, count));
}

// Fails when either read finds no row, meaning the table is empty.
bool ResultsGridSource::Bounds(Bookmark& first, Bookmark& last) {
  auto firstRows = rows_.FetchFirst(1), lastRows = rows_.FetchLast(1);
  if (firstRows.empty() || lastRows.empty()) return false;
  first = firstRows.front().RowId;
  last = lastRows.front().RowId;
  return true;
}

// For rowids 5 to 104 this gives 100. Gaps left by deleted rows make the estimate larger than the
// true count.
std::int64_t ResultsGridSource::ApproxRowCount() {
  Bookmark first, last;
  return Bounds(first, last) ? last - first + 1 : 0;
}

// With first 1, last 101 and fraction 0.5, the target is 51, and the row at or after it is
// returned. Clamping handles fractions outside 0..1, and when no row is found, the answer is the
// last rowid.
std::optional<Bookmark> ResultsGridSource::RowAtFraction(double fraction) {
  Bookmark first, last;
  if (!Bounds(first, last)) return std::nullopt;
  const Bookmark target =
      first + static_cast<Bookmark>(std::llround(fraction * static_cast<double>(last - first)));
  auto rows = rows_.FetchFrom(std::clamp(target, first, last), 1);
  if (rows.empty()) return last;
  return rows.front().RowId;
}

// For rows 1 to 101, row 51 gives 0.5. An empty or single-row table gives 0.
double ResultsGridSource::FractionOf(Bookmark row) {
  Bookmark first, last;
  if (!Bounds(first, last) || last == first) return 0.0;
  return std::clamp(static_cast<double>(row - first) / static_cast<double>(last - first), 0.0, 1.0);
}

// When the table holds this row in edit mode, the write and Post go through the table, with
// writing_ set so that UpdateRecord does not ask the grid to post again. Otherwise the field is
// written by rowid through the row source.
void ResultsGridSource::Update(Bookmark row, int field, const std::string& text) {
  const auto column = static_cast<results_schema::ColumnIndex>(field);
  if (table_.State() == TDataSetState::Edit && table_.GetBookmark() == row) {
    const WritingScope writing(writing_);
    table_.Field(column).SetText(text);
    table_.Post();
    return;
  }
  rows_.UpdateField(row, column, text);
}

// The table enters edit mode only from browse mode and only on the grid's row, so a repeated call
// changes nothing.
void ResultsGridSource::EditStarted(Bookmark row) {
  if (table_.State() == TDataSetState::Browse && table_.GetBookmark() == row) table_.Edit();
}

void ResultsGridSource::EditCancelled() {
  if (table_.State() == TDataSetState::Edit || table_.State() == TDataSetState::Insert)
    table_.Cancel();
}

// InsertChanged calls this on every changed cell, so the check keeps one Append per new row.
void ResultsGridSource::HoldNewRow() {
  if (table_.State() != TDataSetState::Insert) table_.Append();
}

void ResultsGridSource::InsertStarted() { HoldNewRow(); }

void ResultsGridSource::InsertChanged(int field, const std::string& text) {
  HoldNewRow();
  TField& cell = table_.Field(static_cast<results_schema::ColumnIndex>(field));
  try {
    cell.SetText(text);
  } catch (const EDatabaseError&) {
    // Not a number (yet): the field shows nothing until it is one; appending the row reports it.
    cell.Clear();
  }
}

// Returns the bookmark of the posted row, on which the table's cursor stands after Post.
Bookmark ResultsGridSource::Insert(const std::vector<std::pair<int, std::string>>& fields) {
  const WritingScope writing(writing_);
  // A failure leaves the table in insert mode: the grid's new row stays open with its cells.
  HoldNewRow();
  for (const auto& [field, text] : fields)
    table_.Field(static_cast<results_schema::ColumnIndex>(field)).SetText(text);
  table_.Post();
  return table_.GetBookmark();
}

// The cursor moves to the row first because the table deletes its current row.
void ResultsGridSource::Delete(Bookmark row) {
  const WritingScope writing(writing_);
  table_.GotoBookmark(row);
  table_.Delete();
}

// Moves the table only when it is open and not already on the row.
void ResultsGridSource::CurrentRowChanged(Bookmark row) {
  if (table_.Active() && table_.GetBookmark() != row) table_.GotoBookmark(row);
}

// Cursor moves pass on the row they reached; every other kind of change is reported as a data
// change, which makes the grid re-read.
void ResultsGridSource::TableChanged(const TableChange& change) {
  if (change.Kind == TableChangeKind::CursorMoved) {
    if (OnCursorMoved) OnCursorMoved(change.RowId);
    return;
  }
  if (OnDataChanged) OnDataChanged();
}

void ResultsGridSource::UpdateRecord() {
  // The table asks before its own moves; the grid's own writes must not post again.
  if (!writing_ && OnPostPending) OnPostPending();
}
