// resultsTbl over SQLite: the cursor, its moves, posting by prepared statements, and the
// table's errors.
#include "db/Table.h"

#include <sqlite3.h>

#include <algorithm>
#include <limits>

#include "db/AnsiColumns.h"
#include "ports/Exceptions.h"

namespace {

// LoadRow reads result columns by position, so this order must match fields_: rowid, then fields 0
// to 5 as columns 1 to 6.
constexpr const char* kSelectColumns =
    "SELECT rowid, UserName, AppMaker, AppName, Version, AppPath, Verification FROM Results ";
// Bound as the lower key of the scan, it matches every row, so SeekFrom(kNoRowId, ...) finds the
// first row.
constexpr TBookmark kNoRowId = std::numeric_limits<TBookmark>::min();

}  // namespace

// One field per schema column, in index order, so fields_[i] stands for result column i + 1.
TTable::TTable(Database& database, std::string name) : database_(database), name_(std::move(name)) {
  for (size_t i = 0; i < fields_.size(); ++i)
    fields_[i] = std::make_unique<TField>(*this, results_schema::kColumns[i]);
}

TTable::~TTable() = default;

void TTable::RaiseDatabaseError(const std::string& text) const {
  throw EDatabaseError(name_ + ": " + text);
}

void TTable::CheckActive() const {
  if (!Active()) RaiseDatabaseError("Cannot perform this operation on a closed dataset");
}

void TTable::CheckEditMode() const {
  CheckActive();
  if (state_ != TDataSetState::Edit && state_ != TDataSetState::Insert)
    RaiseDatabaseError("Dataset not in edit or insert mode");
}

TField* TTable::FindField(const std::string& name) {
  for (auto& field : fields_)
    if (field->FieldName() == name) return field.get();
  return nullptr;
}

TField& TTable::FieldByName(const std::string& name) {
  TField* field = FindField(name);
  if (!field) RaiseDatabaseError("Field '" + name + "' not found");
  return *field;
}

TBookmark TTable::GetBookmark() const { return hasCurrentRow_ ? currentRowId_ : 0; }

// Closing sets Inactive, clears the fields without posting, and tells observers Closed, which also
// releases the row source's statements.
void TTable::SetActive(bool active) {
  if (active == Active()) return;
  if (active) {
    OpenCursor();
    return;
  }
  state_ = TDataSetState::Inactive;
  FinalizeStatements();
  ClearFields();
  hasCurrentRow_ = false;
  currentRowId_ = 0;
  eof_ = bof_ = true;
  database_.Notify({TableChangeKind::Closed});
}

void TTable::FinalizeStatements() {
  // Closing the table lets go of every statement, so that no read keeps the file locked.
  ReleaseScan();
  scan_ = {};
  insert_ = {};
  readRow_ = {};
  deleteRow_ = {};
  before_ = {};
}

// Both reads are prepared before any state changes, so when preparing raises, the table stays
// closed.
void TTable::OpenCursor() {
  // Preparing the reads is what finds out that the file or the table is missing.
  scan_ = database_.Prepare(std::string(kSelectColumns) + "WHERE rowid >= ?1 ORDER BY rowid");
  readRow_ = database_.Prepare(std::string(kSelectColumns) + "WHERE rowid = ?1");
  RefreshNextRowId();
  state_ = TDataSetState::Browse;
  database_.Notify({TableChangeKind::Opened});
  if (SeekFrom(kNoRowId, false)) {
    bof_ = true;
  } else {
    SetNoRow();
  }
  NotifyMoved();
}

// nextRowId_ only grows. With nextRowId_ 10 and max(rowid) 5 it stays 10; with max(rowid) 20 it
// becomes 21. An empty table leaves it unchanged.
void TTable::RefreshNextRowId() {
  SqliteStatement maxRowId = database_.Prepare("SELECT max(rowid) FROM Results");
  const int rc = sqlite3_step(maxRowId.get());
  if (rc != SQLITE_ROW) database_.RaiseEngineError();
  if (sqlite3_column_type(maxRowId.get(), 0) != SQLITE_NULL)
    nextRowId_ = std::max<TBookmark>(nextRowId_, sqlite3_column_int64(maxRowId.get(), 0) + 1);
}

void TTable::ClearFields() {
  for (auto& field : fields_) {
    field->LoadNull();
    field->ResetModified();
  }
}

void TTable::SetNoRow() {
  ClearFields();
  hasCurrentRow_ = false;
  currentRowId_ = 0;
  eof_ = bof_ = true;
}

// Resetting each field's modified flag makes a freshly read row count as unchanged for
// CheckBrowseMode and UpdateRow.
void TTable::LoadRow(sqlite3_stmt* stmt) {
  currentRowId_ = sqlite3_column_int64(stmt, 0);
  hasCurrentRow_ = true;
  const TextCodec& codec = database_.Codec();
  for (size_t i = 0; i < fields_.size(); ++i) {
    TField& field = *fields_[i];
    const int column = static_cast<int>(i) + 1;
    if (field.IsString()) {
      if (ReadAnsiColumn(stmt, column, codec, field.Buffer()))
        field.MarkNotNull();
      else
        field.LoadNull();
    } else if (sqlite3_column_type(stmt, column) == SQLITE_NULL) {
      field.LoadNull();
    } else {
      field.LoadInteger(sqlite3_column_int64(stmt, column));
    }
    field.ResetModified();
  }
}

void TTable::ReleaseScan() {
  if (scanOpen_) sqlite3_reset(scan_.get());
  scanOpen_ = false;
}

// At the end of the result or on an error, the scan is released and reset before any error is
// raised, so it never stays open.
bool TTable::StepScan() {
  const int rc = sqlite3_step(scan_.get());
  if (rc == SQLITE_ROW) {
    LoadRow(scan_.get());
    return true;
  }
  ReleaseScan();
  sqlite3_reset(scan_.get());
  if (rc != SQLITE_DONE) database_.RaiseEngineError();
  return false;
}

// Recording the write generation here lets Next tell whether a write has happened since, after
// which stepping the open statement is no longer used.
bool TTable::SeekFrom(TBookmark first, bool keepOpen) {
  ReleaseScan();
  sqlite3_reset(scan_.get());
  sqlite3_bind_int64(scan_.get(), 1, first);
  scanOpen_ = true;
  scanGeneration_ = database_.WriteGeneration();
  const bool found = StepScan();
  if (!keepOpen) ReleaseScan();
  if (found) eof_ = bof_ = false;
  return found;
}

// A missing row returns false and leaves the fields unchanged; the statement is reset either way.
bool TTable::ReadRowById(TBookmark row) {
  sqlite3_reset(readRow_.get());
  sqlite3_bind_int64(readRow_.get(), 1, row);
  const int rc = sqlite3_step(readRow_.get());
  if (rc == SQLITE_ROW) LoadRow(readRow_.get());
  sqlite3_reset(readRow_.get());
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) database_.RaiseEngineError();
  return rc == SQLITE_ROW;
}

void TTable::NotifyMoved() {
  database_.Notify({TableChangeKind::CursorMoved, GetBookmark()});
}

// The observers first copy pending editor text into the fields (UpdateRecord); the pending edit is
// then posted when any field changed, and dropped otherwise.
void TTable::CheckBrowseMode() {
  if (state_ != TDataSetState::Edit && state_ != TDataSetState::Insert) return;
  database_.NotifyUpdateRecord();
  bool modified = false;
  for (auto& field : fields_) modified = modified || field->Modified();
  if (modified)
    Post();
  else
    Cancel();
}

void TTable::First() {
  CheckActive();
  CheckBrowseMode();
  // keepOpen leaves the statement on the first row so the next Next can simply step it. bof_ is
  // set even when the table is empty.
  if (!SeekFrom(kNoRowId, true)) SetNoRow();
  bof_ = true;
  NotifyMoved();
}

void TTable::Next() {
  CheckActive();
  CheckBrowseMode();
  // With no current row, or once past the end, Next only sets eof.
  if (!hasCurrentRow_ || eof_) {
    eof_ = true;
    return;
  }
  bool moved;
  if (scanOpen_ && scanGeneration_ == database_.WriteGeneration()) {
    moved = StepScan();  // the common case of a walk: one step of the open statement
  } else {
    // The guard keeps currentRowId_ + 1 from overflowing when the current row holds the largest
    // rowid.
    moved = currentRowId_ != std::numeric_limits<TBookmark>::max() &&
            SeekFrom(currentRowId_ + 1, true);
  }
  if (!moved) {
    // Past the last row: the last row stays current, its fields as they were read.
    eof_ = true;
    return;
  }
  bof_ = false;
  NotifyMoved();
}

void TTable::GotoBookmark(TBookmark bookmark) {
  CheckActive();
  CheckBrowseMode();
  const TBookmark previous = currentRowId_;
  const bool hadRow = hasCurrentRow_;
  if (!ReadRowById(bookmark)) {
    // Reloading the previous row before raising leaves the cursor where it was, with its stored
    // values.
    if (hadRow) ReadRowById(previous);
    RaiseDatabaseError("Record not found");
  }
  ReleaseScan();
  eof_ = bof_ = false;
  NotifyMoved();
}

void TTable::Resync() {
  if (state_ != TDataSetState::Browse || !hasCurrentRow_) return;
  // When the current row is gone, the cursor moves as after a delete.
  if (!ReadRowById(currentRowId_)) MoveAfterDelete(currentRowId_);
  ReleaseScan();
}

void TTable::Append() {
  CheckActive();
  CheckBrowseMode();
  // The rowid is only assigned when the new row is posted.
  ClearFields();
  state_ = TDataSetState::Insert;
}

// With no current row, Edit starts an Append.
void TTable::Edit() {
  CheckActive();
  if (state_ == TDataSetState::Edit || state_ == TDataSetState::Insert) return;
  if (!hasCurrentRow_) {
    Append();
    return;
  }
  state_ = TDataSetState::Edit;
}

void TTable::Post() {
  CheckActive();
  if (state_ != TDataSetState::Edit && state_ != TDataSetState::Insert) return;
  database_.NotifyUpdateRecord();
  // If the insert or update raises, the lines below are skipped and the table stays in Edit or
  // Insert mode.
  if (state_ == TDataSetState::Insert)
    InsertRow();
  else
    UpdateRow();
  state_ = TDataSetState::Browse;
  for (auto& field : fields_) field->ResetModified();
}

void TTable::InsertRow() {
  ReleaseScan();  // no read stays open across a write, so its commit is never held back
  database_.CheckTransactionAlive();
  if (!insert_)
    insert_ = database_.Prepare(
        "INSERT INTO Results (rowid, UserName, AppMaker, AppName, Version, AppPath, "
        "Verification) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)");
  sqlite3_stmt* stmt = insert_.get();
  const TextCodec& codec = database_.Codec();
  for (size_t i = 0; i < fields_.size(); ++i) {
    TField& field = *fields_[i];
    // The field values take ?2 to ?7, because ?1 is the rowid.
    const int index = static_cast<int>(i) + 2;
    if (field.IsNull())
      sqlite3_bind_null(stmt, index);
    else if (field.IsString())
      BindAnsiText(stmt, index, field.Buffer(), codec, scratch_[i]);
    else
      sqlite3_bind_int64(stmt, index, field.IntegerValue());
  }
  // Only the first constraint failure refreshes nextRowId_ and retries; a second failure, or any
  // other error, raises. With nextRowId_ 5 and rows 5 to 7 added by another program, the refresh
  // gives 8.
  for (int attempt = 0;; ++attempt) {
    sqlite3_bind_int64(stmt, 1, nextRowId_);
    const int rc = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    if (rc == SQLITE_DONE) break;
    // Another program appended meanwhile and took the rowid: count on from its rows once.
    if (rc == SQLITE_CONSTRAINT && attempt == 0) {
      RefreshNextRowId();
      continue;
    }
    database_.RaiseEngineError();
  }
  database_.NoteWrite();
  // The fields keep the values just inserted; they are not read back.
  currentRowId_ = nextRowId_++;
  hasCurrentRow_ = true;
  eof_ = bof_ = false;
  ReleaseScan();
  database_.Notify({TableChangeKind::Appended, currentRowId_});
  NotifyMoved();
}

void TTable::UpdateRow() {
  // With only Version and AppPath modified this builds "UPDATE Results SET Version = ?1, AppPath =
  // ?2 WHERE rowid = ?3".
  std::string sql = "UPDATE Results SET ";
  int index = 0;
  for (auto& field : fields_) {
    if (!field->Modified()) continue;
    if (index > 0) sql += ", ";
    sql += field->FieldName() + " = ?" + std::to_string(++index);
  }
  if (index == 0) return;
  ReleaseScan();
  sql += " WHERE rowid = ?" + std::to_string(index + 1);
  database_.CheckTransactionAlive();
  SqliteStatement update = database_.Prepare(sql);
  const TextCodec& codec = database_.Codec();
  index = 0;
  // This loop must visit and skip the same fields as the one above, so that the numbered
  // parameters line up.
  for (size_t i = 0; i < fields_.size(); ++i) {
    TField& field = *fields_[i];
    if (!field.Modified()) continue;
    ++index;
    if (field.IsNull())
      sqlite3_bind_null(update.get(), index);
    else if (field.IsString())
      BindAnsiText(update.get(), index, field.Buffer(), codec, scratch_[i]);
    else
      sqlite3_bind_int64(update.get(), index, field.IntegerValue());
  }
  sqlite3_bind_int64(update.get(), index + 1, currentRowId_);
  if (sqlite3_step(update.get()) != SQLITE_DONE) database_.RaiseEngineError();
  // No changed row means the row was deleted elsewhere.
  if (sqlite3_changes(database_.Handle()) == 0) RaiseDatabaseError("Record not found");
  database_.NoteWrite();
  ReleaseScan();
  database_.Notify({TableChangeKind::Updated, currentRowId_});
}

void TTable::Cancel() {
  CheckActive();
  if (state_ != TDataSetState::Edit && state_ != TDataSetState::Insert) return;
  state_ = TDataSetState::Browse;
  // After an Append on an empty table there is no current row, so the fields are cleared; a
  // current row that has vanished moves the cursor as after a delete.
  if (!hasCurrentRow_ || !ReadRowById(currentRowId_)) {
    if (hasCurrentRow_) {
      MoveAfterDelete(currentRowId_);
    } else {
      SetNoRow();
    }
  }
  ReleaseScan();
}

void TTable::Delete() {
  CheckActive();
  // A pending Append is only dropped; a pending Edit is dropped before the current row is deleted.
  if (state_ == TDataSetState::Insert) {
    Cancel();
    return;
  }
  if (state_ == TDataSetState::Edit) Cancel();
  if (!hasCurrentRow_) RaiseDatabaseError("Cannot perform this operation on an empty dataset");
  ReleaseScan();
  database_.CheckTransactionAlive();
  if (!deleteRow_) deleteRow_ = database_.Prepare("DELETE FROM Results WHERE rowid = ?1");
  sqlite3_bind_int64(deleteRow_.get(), 1, currentRowId_);
  const int rc = sqlite3_step(deleteRow_.get());
  sqlite3_reset(deleteRow_.get());
  if (rc != SQLITE_DONE) database_.RaiseEngineError();
  const TBookmark deleted = currentRowId_;
  database_.NoteWrite();
  database_.Notify({TableChangeKind::Deleted, deleted});
  MoveAfterDelete(deleted);
  NotifyMoved();
}

void TTable::MoveAfterDelete(TBookmark deleted) {
  // Rows 3, 5 and 9 with 9 deleted: the seek from 10 finds nothing, so the query below makes 5
  // current; when no row remains, there is none.
  if (deleted != std::numeric_limits<TBookmark>::max() && SeekFrom(deleted + 1, false)) return;
  // It was the last row: the row before it becomes current.
  if (!before_)
    before_ = database_.Prepare(std::string(kSelectColumns) +
                                "WHERE rowid < ?1 ORDER BY rowid DESC LIMIT 1");
  sqlite3_bind_int64(before_.get(), 1, deleted);
  const int rc = sqlite3_step(before_.get());
  if (rc == SQLITE_ROW) {
    LoadRow(before_.get());
    eof_ = bof_ = false;
  } else {
    SetNoRow();
  }
  sqlite3_reset(before_.get());
  ReleaseScan();
  // The statement is reset before any error is raised.
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) database_.RaiseEngineError();
}

// This works on a closed table too. When the table is open, a pending edit is settled and the scan
// ended first. nextRowId_ is left as it is, so rowids are not reused.
void TTable::EmptyTable() {
  if (Active()) {
    CheckBrowseMode();
    ReleaseScan();
  }
  database_.CheckTransactionAlive();
  database_.Execute("DELETE FROM Results");
  database_.NoteWrite();
  if (Active()) SetNoRow();
  database_.Notify({TableChangeKind::Emptied});
}
