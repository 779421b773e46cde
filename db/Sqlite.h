// Owner types for the two SQLite handle kinds the table layer uses. Each owns its handle,
// is move-only and closes (sqlite3_close / sqlite3_finalize) in its destructor.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

// Forward declarations are enough for the pointers held here, so code including this header needs
// no sqlite3.h.
struct sqlite3;
struct sqlite3_stmt;

// Copying is deleted, so exactly one owner closes each connection handle.
class SqliteConnection {
public:
  SqliteConnection() = default;
  explicit SqliteConnection(sqlite3* db) : db_(db) {}
  ~SqliteConnection();
  // The source is left null, so only the new owner's destructor closes the handle.
  SqliteConnection(SqliteConnection&& other) noexcept : db_(std::exchange(other.db_, nullptr)) {}
  SqliteConnection& operator=(SqliteConnection&& other) noexcept;
  SqliteConnection(const SqliteConnection&) = delete;
  SqliteConnection& operator=(const SqliteConnection&) = delete;

  sqlite3* get() const { return db_; }
  // False for a default-constructed or moved-from owner.
  explicit operator bool() const { return db_ != nullptr; }

private:
  sqlite3* db_ = nullptr;
};

// Same ownership as SqliteConnection, but for prepared statements. A false value is what the
// lazy-prepare checks (if (!stmt)) test.
class SqliteStatement {
public:
  SqliteStatement() = default;
  explicit SqliteStatement(sqlite3_stmt* stmt) : stmt_(stmt) {}
  ~SqliteStatement();
  SqliteStatement(SqliteStatement&& other) noexcept
      : stmt_(std::exchange(other.stmt_, nullptr)) {}
  SqliteStatement& operator=(SqliteStatement&& other) noexcept;
  SqliteStatement(const SqliteStatement&) = delete;
  SqliteStatement& operator=(const SqliteStatement&) = delete;

  sqlite3_stmt* get() const { return stmt_; }
  // The lazy preparing in TTable and ResultsRowSource tests this before preparing.
  explicit operator bool() const { return stmt_ != nullptr; }

private:
  sqlite3_stmt* stmt_ = nullptr;
};
