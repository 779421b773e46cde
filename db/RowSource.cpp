// The grid's keyset reads of the results table, by rowid with LIMIT, and its edits by rowid.
#include "db/RowSource.h"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "db/AnsiColumns.h"
#include "ports/Exceptions.h"

namespace {

// Fetch reads the result by position (0 rowid, 1 to 5 the texts, 6 Verification), so this column
// order must stay in step with it; the trailing space lets Statement append a WHERE clause
// directly.
constexpr const char* kSelectColumns =
    "SELECT rowid, UserName, AppMaker, AppName, Version, AppPath, Verification FROM Results ";

}  // namespace

// A null Verification gives "", a value of 3 gives "3", and an index outside the schema's columns
// gives "".
std::string ResultsRow::Text(size_t column) const {
  switch (column) {
    case results_schema::UserName: return UserName;
    case results_schema::AppMaker: return AppMaker;
    case results_schema::AppName: return AppName;
    case results_schema::Version: return Version;
    case results_schema::AppPath: return AppPath;
    case results_schema::Verification:
      return Verification ? std::to_string(*Verification) : std::string();
    default: return {};
  }
}

// Forgets the row count at every change the database tells, and the prepared reads when the
// table closes (so that a closed table holds no statement on the file).
class ResultsRowSource::CountCache : public TableObserver {
public:
  // Registering here and unregistering in the destructor keeps the database from calling a cache
  // that no longer exists; ResultsRowSource owns it through countCache_.
  CountCache(ResultsRowSource& owner, Database& database) : owner_(owner), database_(database) {
    database_.AddObserver(this);
  }
  ~CountCache() override { database_.RemoveObserver(this); }
  // A cursor move leaves the number of rows unchanged, so only that kind keeps the count; every
  // other kind forces a recount on the next RowCount, and Closed also finalizes the prepared
  // reads.
  void TableChanged(const TableChange& change) override {
    if (change.Kind == TableChangeKind::CursorMoved) return;
    known = false;
    if (change.Kind == TableChangeKind::Closed) owner_.ReleaseStatements();
  }
  bool known = false;
  int64_t count = 0;

private:
  ResultsRowSource& owner_;
  Database& database_;
};

ResultsRowSource::ResultsRowSource(TTable& table)
    : table_(table), countCache_(std::make_unique<CountCache>(*this, table.GetDatabase())) {}

ResultsRowSource::~ResultsRowSource() = default;

// Assigning an empty SqliteStatement finalizes the one held; the next Statement call prepares it
// again.
void ResultsRowSource::ReleaseStatements() {
  fromStmt_ = {};
  afterStmt_ = {};
  beforeStmt_ = {};
  lastStmt_ = {};
  readStmt_ = {};
  boundsStmt_ = {};
}

// Prepares lazily into the given member slot, so each of the five reads is prepared once and
// reused until ReleaseStatements empties it.
SqliteStatement& ResultsRowSource::Statement(SqliteStatement& stmt, const char* where) {
  if (!stmt) stmt = table_.GetDatabase().Prepare(std::string(kSelectColumns) + where);
  return stmt;
}

// The count statement is local, so it is finalized on return and holds nothing between calls; the
// result stays cached until CountCache clears known.
int64_t ResultsRowSource::RowCount() {
  if (!Active()) return 0;
  if (!countCache_->known) {
    SqliteStatement count = table_.GetDatabase().Prepare("SELECT count(*) FROM Results");
    if (sqlite3_step(count.get()) != SQLITE_ROW) table_.GetDatabase().RaiseEngineError();
    countCache_->count = sqlite3_column_int64(count.get(), 0);
    countCache_->known = true;
  }
  return countCache_->count;
}

// Every read binds ?1 to the key and ?2 to the limit. The statement is reset before binding and
// again after the loop, so no read stays open between calls. A count of zero or less returns no
// rows without touching the statement.
std::vector<ResultsRow> ResultsRowSource::Fetch(SqliteStatement& stmt, TBookmark key, int count) {
  std::vector<ResultsRow> rows;
  if (count <= 0) return rows;
  Database& database = table_.GetDatabase();
  sqlite3_stmt* s = stmt.get();
  sqlite3_reset(s);
  sqlite3_bind_int64(s, 1, key);
  sqlite3_bind_int(s, 2, count);
  int rc;
  while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
    ResultsRow row;
    row.RowId = sqlite3_column_int64(s, 0);
    // Pointers in the order of result columns 1 to 5, so one loop converts each text through the
    // database's codec.
    std::string* texts[] = {&row.UserName, &row.AppMaker, &row.AppName, &row.Version, &row.AppPath};
    for (int i = 0; i < 5; ++i) ReadAnsiColumn(s, i + 1, database.Codec(), *texts[i]);
    if (sqlite3_column_type(s, 6) != SQLITE_NULL)
      row.Verification = static_cast<int16_t>(sqlite3_column_int(s, 6));
    rows.push_back(std::move(row));
  }
  // Resetting before raising the engine error keeps a failed read from holding the file.
  sqlite3_reset(s);
  if (rc != SQLITE_DONE) database.RaiseEngineError();
  return rows;
}

std::vector<ResultsRow> ResultsRowSource::FetchFrom(TBookmark first, int count) {
  if (!Active()) return {};
  return Fetch(Statement(fromStmt_, "WHERE rowid >= ?1 ORDER BY rowid LIMIT ?2"), first, count);
}

std::vector<ResultsRow> ResultsRowSource::FetchAfter(TBookmark after, int count) {
  // No rowid can be greater than the largest TBookmark, so that key returns nothing without
  // running the query.
  if (!Active() || after == std::numeric_limits<TBookmark>::max()) return {};
  return Fetch(Statement(afterStmt_, "WHERE rowid > ?1 ORDER BY rowid LIMIT ?2"), after, count);
}

// DESC with LIMIT picks the count rows closest below the key; the reverse makes them ascending.
// With rows 1 to 10, before 8 and count 3, the query gives 7, 6, 5, returned as 5, 6, 7.
std::vector<ResultsRow> ResultsRowSource::FetchBefore(TBookmark before, int count) {
  if (!Active()) return {};
  auto rows =
      Fetch(Statement(beforeStmt_, "WHERE rowid < ?1 ORDER BY rowid DESC LIMIT ?2"), before, count);
  std::reverse(rows.begin(), rows.end());
  return rows;
}

std::vector<ResultsRow> ResultsRowSource::FetchFirst(int count) {
  // The smallest TBookmark as the key makes rowid >= ?1 match every row.
  return FetchFrom(std::numeric_limits<TBookmark>::min(), count);
}

std::vector<ResultsRow> ResultsRowSource::FetchLast(int count) {
  if (!Active()) return {};
  // The largest TBookmark with <= matches every row; DESC LIMIT takes the last count, then the
  // reverse puts them in ascending order.
  auto rows = Fetch(Statement(lastStmt_, "WHERE rowid <= ?1 ORDER BY rowid DESC LIMIT ?2"),
                    std::numeric_limits<TBookmark>::max(), count);
  std::reverse(rows.begin(), rows.end());
  return rows;
}

bool ResultsRowSource::Bounds(TBookmark& min, TBookmark& max) {
  Database& database = table_.GetDatabase();
  // Two lone min()/max() sub-queries: each is one look-up in the rowid tree, where one
  // query asking for both would read the whole table.
  if (!boundsStmt_)
    boundsStmt_ = database.Prepare(
        "SELECT (SELECT min(rowid) FROM Results), (SELECT max(rowid) FROM Results)");
  sqlite3_stmt* s = boundsStmt_.get();
  const int rc = sqlite3_step(s);
  // An empty table still gives one result row, with both values null, so checking column 0 tells
  // whether any row exists.
  const bool any = rc == SQLITE_ROW && sqlite3_column_type(s, 0) != SQLITE_NULL;
  if (any) {
    min = sqlite3_column_int64(s, 0);
    max = sqlite3_column_int64(s, 1);
  }
  sqlite3_reset(s);
  // The statement is reset before the error is raised, for the same reason as in Fetch.
  if (rc != SQLITE_ROW) database.RaiseEngineError();
  return any;
}

std::optional<ResultsRow> ResultsRowSource::RowAtFraction(double fraction) {
  if (!Active()) return std::nullopt;
  TBookmark min = 0, max = 0;
  if (!Bounds(min, max)) return std::nullopt;
  fraction = std::clamp(fraction, 0.0, 1.0);
  // With min 1, max 101 and fraction 0.5 the target is 1 + llround(50.0) = 51; FetchFrom then
  // takes the first row at or after 51, which with gaps may lie further on.
  const auto target =
      min + static_cast<TBookmark>(std::llround(fraction * static_cast<double>(max - min)));
  auto rows = FetchFrom(target, 1);
  // When no row is at or after the target, the last row is taken instead.
  if (rows.empty()) rows = FetchLast(1);
  if (rows.empty()) return std::nullopt;
  return std::move(rows.front());
}

// With min 1, max 101 and row 51 this gives 50 / 100 = 0.5. A table of one row (max == min) or no
// rows gives 0 rather than dividing by zero, and the clamp bounds a row outside the range.
double ResultsRowSource::FractionOf(TBookmark row) {
  if (!Active()) return 0.0;
  TBookmark min = 0, max = 0;
  if (!Bounds(min, max) || max == min) return 0.0;
  return std::clamp(static_cast<double>(row - min) / static_cast<double>(max - min), 0.0, 1.0);
}

std::optional<ResultsRow> ResultsRowSource::ReadRow(TBookmark row) {
  if (!Active()) return std::nullopt;
  // The LIMIT ?2 lets this lookup share Fetch's two bindings; the count of 1 fills it.
  auto rows = Fetch(Statement(readStmt_, "WHERE rowid = ?1 LIMIT ?2"), row, 1);
  if (rows.empty()) return std::nullopt;
  return std::move(rows.front());
}

void ResultsRowSource::UpdateField(TBookmark row, results_schema::ColumnIndex column,
                                   const std::string& text) {
  table_.CheckActive();
  // Ends the table's walk so that no read stays open across this write.
  table_.ReleaseScan();
  // Only the current row in browse mode goes through the cursor. While an Append or Edit is
  // pending, the row is written by rowid below, so the pending edit is left as it is.
  if (table_.HasCurrentRow() && table_.GetBookmark() == row &&
      table_.State() == TDataSetState::Browse) {
    // The current row: through the cursor, so that its fields and state stay true.
    table_.Edit();
    try {
      table_.Field(column).SetText(text);
      table_.Post();
    } catch (...) {
      table_.Cancel();
      throw;
    }
    return;
  }
  // Checking first gives the Record not found error; an UPDATE of a missing rowid would otherwise
  // finish with no change and no error.
  if (!ReadRow(row)) throw EDatabaseError(table_.Name() + ": Record not found");
  const auto& definition = results_schema::kColumns[column];
  Database& database = table_.GetDatabase();
  // The column name comes from the schema table and only the value is bound, so the editing text
  // never becomes part of the SQL.
  SqliteStatement update = database.Prepare(std::string("UPDATE Results SET ") + definition.Name +
                                            " = ?1 WHERE rowid = ?2");
  std::string stored, scratch;
  if (definition.Kind == results_schema::ColumnKind::Text) {
    // stored and scratch are locals that live until after the step, so the bound text is still
    // there when the statement runs.
    stored = table_.Field(column).CutToSize(text);  // as the field stores it
    BindAnsiText(update.get(), 1, stored, database.Codec(), scratch);
  } else if (const auto value = ParseSmallIntText(text, definition.Name)) {
    sqlite3_bind_int(update.get(), 1, *value);
  } else {
    sqlite3_bind_null(update.get(), 1);
  }
  sqlite3_bind_int64(update.get(), 2, row);
  database.CheckTransactionAlive();
  if (sqlite3_step(update.get()) != SQLITE_DONE) database.RaiseEngineError();
  database.NoteWrite();
  // Notifying Updated also clears the cached row count, through CountCache.
  database.Notify({TableChangeKind::Updated, row});
}

void ResultsRowSource::DeleteRow(TBookmark row) {
  table_.CheckActive();
  table_.ReleaseScan();
  // Unlike UpdateField, this path does not check the table's state; Delete itself cancels a
  // pending Edit or Append.
  if (table_.HasCurrentRow() && table_.GetBookmark() == row) {
    table_.Delete();
    return;
  }
  Database& database = table_.GetDatabase();
  SqliteStatement remove = database.Prepare("DELETE FROM Results WHERE rowid = ?1");
  sqlite3_bind_int64(remove.get(), 1, row);
  database.CheckTransactionAlive();
  if (sqlite3_step(remove.get()) != SQLITE_DONE) database.RaiseEngineError();
  // When no row was removed, the row was already gone: no write is recorded and no observer is
  // told.
  if (sqlite3_changes(database.Handle()) == 0) return;
  database.NoteWrite();
  database.Notify({TableChangeKind::Deleted, row});
}
