// resultsTbl: a cursor over the table Results, in the table's own order (rowid order). It stands
// in for the class library's table data set as the administration program uses it:
//
//   Open / SetActive(true)  raises EDBEngineError with the engine's text when the database file
//                           or the table is missing ("unable to open database file",
//                           "no such table: Results"); nothing is ever created. The first row
//                           becomes current (none for an empty table, then Eof is true).
//   Close / SetActive(false) discards an unposted Append or Edit.
//   Append, set fields, Post  one prepared INSERT; the new row goes to the end and is current.
//   Edit, set fields, Post    UPDATE of the changed columns of the current row by rowid.
//   Cancel                    drops an Append or Edit; the fields show the current row again.
//   First, Next, Eof          Eof is true once Next has gone past the last row (the last row
//                             stays current) and at once after First on a table without rows.
//   GetBookmark, GotoBookmark bookmarks are rowids; GotoBookmark raises EDatabaseError
//                             "resultsTbl: Record not found" for a row that is gone and then
//                             leaves the current row where it was.
//   Delete                    deletes the current row; the next row becomes current (the
//                             previous one when it was the last).
//   EmptyTable                removes every row; allowed on the closed table (by name).
//
// Every operation but Open, Close, Active, EmptyTable and reading fields raises EDatabaseError
// "resultsTbl: Cannot perform this operation on a closed dataset" when the table is closed.
// A move (First, Next, GotoBookmark, Append, Delete) with an Append or Edit pending first asks
// the observers to put pending editor text into the fields (UpdateRecord), then posts it when
// a field changed, else cancels it.
//
// Rowids are handed out by the table and never reused within a run (not even after the last
// row was deleted or the table emptied), so a stale bookmark never lands on another row.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "db/Database.h"
#include "db/Field.h"
#include "db/Sqlite.h"

enum class TDataSetState { Inactive, Browse, Edit, Insert };

class TTable {
public:
  explicit TTable(Database& database, std::string name = "resultsTbl");
  ~TTable();
  TTable(const TTable&) = delete;
  TTable& operator=(const TTable&) = delete;

  const std::string& Name() const { return name_; }
  Database& GetDatabase() { return database_; }

  bool Active() const { return state_ != TDataSetState::Inactive; }
  void SetActive(bool active);
  void Open() { SetActive(true); }
  void Close() { SetActive(false); }
  TDataSetState State() const { return state_; }

  void First();
  void Next();
  bool Eof() const { return eof_; }
  bool Bof() const { return bof_; }
  bool HasCurrentRow() const { return hasCurrentRow_; }

  TBookmark GetBookmark() const;  // the current row's rowid; 0 when there is none
  void GotoBookmark(TBookmark bookmark);

  void Append();
  void Edit();
  void Post();
  void Cancel();
  void Delete();
  void EmptyTable();

  // Fields in the stored column order: UserName, AppMaker, AppName, Version, AppPath,
  // Verification. FieldByName raises EDatabaseError "resultsTbl: Field 'x' not found".
  TField& FieldByName(const std::string& name);
  TField* FindField(const std::string& name);
  TField& Field(results_schema::ColumnIndex index) { return *fields_[index]; }
  const std::array<std::unique_ptr<TField>, 6>& Fields() const { return fields_; }

  // Re-reads the current row's fields (browse mode; after a change made by rowid elsewhere).
  void Resync();

  // Ends a walk's read before its end: between two Next calls the walk holds a read of the
  // database file open (another program cannot write it meanwhile). Every other operation of
  // the table, and reaching Eof, end it as well; the next Next seeks again.
  void ReleaseScan();

  // Raises the closed-dataset error when the table is closed.
  void CheckActive() const;
  // For TField: raises EDatabaseError "resultsTbl: Dataset not in edit or insert mode".
  void CheckEditMode() const;

private:
  void OpenCursor();
  void CheckBrowseMode();
  // Makes the first row with rowid >= first current; keepOpen leaves the statement on it for
  // the next Next.
  bool SeekFrom(TBookmark first, bool keepOpen);
  bool StepScan();
  void LoadRow(sqlite3_stmt* stmt);
  void ClearFields();
  void SetNoRow();
  void InsertRow();
  void UpdateRow();
  void MoveAfterDelete(TBookmark deleted);
  void RefreshNextRowId();
  bool ReadRowById(TBookmark row);
  void FinalizeStatements();
  void NotifyMoved();
  [[noreturn]] void RaiseDatabaseError(const std::string& text) const;

  Database& database_;
  std::string name_;
  std::array<std::unique_ptr<TField>, 6> fields_;
  TDataSetState state_ = TDataSetState::Inactive;
  TBookmark currentRowId_ = 0;
  bool hasCurrentRow_ = false;
  bool eof_ = true;
  bool bof_ = true;
  TBookmark nextRowId_ = 1;

  // A walk with Next steps one statement, opened by First (or by a Next that had to seek) and
  // kept open between calls until it reaches the end or any other operation of the table ends
  // it (ReleaseScan). Valid while the database's write generation is unchanged; after a write
  // Next seeks again from the current row.
  SqliteStatement scan_;
  bool scanOpen_ = false;
  uint64_t scanGeneration_ = 0;
  SqliteStatement insert_;
  SqliteStatement readRow_;
  SqliteStatement deleteRow_;
  SqliteStatement before_;
  std::array<std::string, 6> scratch_;  // UTF-8 of non-ASCII field texts while a post runs
};
