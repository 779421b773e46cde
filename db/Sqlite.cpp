// Closing the SQLite handles owned by SqliteConnection and SqliteStatement.
#include "db/Sqlite.h"

#include <sqlite3.h>

// A null handle, from a default-constructed or moved-from owner, is skipped.
SqliteConnection::~SqliteConnection() {
  if (db_) sqlite3_close_v2(db_);
}

// The handle held is closed before taking the other's. Self-assignment is skipped, so a handle is
// never closed while it is still held.
SqliteConnection& SqliteConnection::operator=(SqliteConnection&& other) noexcept {
  if (this != &other) {
    if (db_) sqlite3_close_v2(db_);
    db_ = std::exchange(other.db_, nullptr);
  }
  return *this;
}

SqliteStatement::~SqliteStatement() {
  if (stmt_) sqlite3_finalize(stmt_);
}

// Assigning an empty SqliteStatement finalizes the statement held; owners use this to let go of
// prepared statements.
SqliteStatement& SqliteStatement::operator=(SqliteStatement&& other) noexcept {
  if (this != &other) {
    if (stmt_) sqlite3_finalize(stmt_);
    stmt_ = std::exchange(other.stmt_, nullptr);
  }
  return *this;
}
