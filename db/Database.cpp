// The results database connection: opening without creating, the storage settings, batching
// transactions, engine errors as exceptions, and the observers of changes.
#include "db/Database.h"

#include <sqlite3.h>

#include <algorithm>

#include "ports/Exceptions.h"

Database::Database(std::string path, const TextCodec& codec)
    : path_(std::move(path)), codec_(codec) {}

Database::~Database() {
  if (inTransaction_) Rollback();
}

sqlite3* Database::Handle() {
  if (connection_) return connection_.get();
  sqlite3* raw = nullptr;
  // The path is ANSI text; SQLite wants UTF-8. Read-write only: a missing file stays missing.
  const int rc = sqlite3_open_v2(codec_.AnsiToUtf8(path_).c_str(), &raw, SQLITE_OPEN_READWRITE,
                                 nullptr);
  SqliteConnection opened(raw);
  if (rc != SQLITE_OK) {
    const std::string text = raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc);
    throw EDBEngineError(text);
  }
  sqlite3_extended_result_codes(raw, 0);
  sqlite3_busy_timeout(raw, 5000);
  connection_ = std::move(opened);
  // Storage settings; a read-only or locked file may refuse them, which the first write reports.
  sqlite3_exec(raw, "PRAGMA journal_mode=TRUNCATE", nullptr, nullptr, nullptr);
  sqlite3_exec(raw, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
  sqlite3_exec(raw, "PRAGMA cache_size=-32768", nullptr, nullptr, nullptr);
  return raw;
}

SqliteStatement Database::Prepare(const std::string& sql) {
  sqlite3* db = Handle();
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db, sql.c_str(), static_cast<int>(sql.size()), &stmt, nullptr) !=
      SQLITE_OK)
    RaiseEngineError();
  return SqliteStatement(stmt);
}

void Database::RaiseEngineError() {
  RaiseEngineError(connection_ ? sqlite3_errmsg(connection_.get()) : "unable to open database file");
}

void Database::RaiseEngineError(const std::string& text) { throw EDBEngineError(text); }

void Database::Execute(const char* sql) {
  if (sqlite3_exec(Handle(), sql, nullptr, nullptr, nullptr) != SQLITE_OK) RaiseEngineError();
}

void Database::StartTransaction() {
  if (inTransaction_) return;
  Execute("BEGIN IMMEDIATE");
  inTransaction_ = true;
}

void Database::CheckTransactionAlive() {
  // The engine rolls a transaction back by itself after a full disk or an I/O error; the posts
  // that follow would then commit one by one while the batch's files count as merged.
  // Once lost, the batch stays lost until Commit (which raises) or Rollback.
  if (inTransaction_ && (batchLost_ || sqlite3_get_autocommit(Handle()))) {
    batchLost_ = true;
    RaiseEngineError("The batch was rolled back by the database engine");
  }
}

void Database::Commit() {
  if (!inTransaction_) return;
  if (batchLost_ || sqlite3_get_autocommit(Handle())) {
    inTransaction_ = batchLost_ = false;
    RaiseEngineError("The batch was rolled back by the database engine");
  }
  if (sqlite3_exec(Handle(), "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
    const std::string text = sqlite3_errmsg(Handle());
    Rollback();
    RaiseEngineError(text);
  }
  inTransaction_ = false;
}

void Database::Rollback() {
  if (!inTransaction_) return;
  inTransaction_ = batchLost_ = false;
  if (connection_ && !sqlite3_get_autocommit(connection_.get())) {
    sqlite3_exec(connection_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
    ++writeGeneration_;
    Notify({TableChangeKind::RowsChanged});
  }
}

void Database::AddObserver(TableObserver* observer) {
  if (std::find(observers_.begin(), observers_.end(), observer) == observers_.end())
    observers_.push_back(observer);
}

void Database::RemoveObserver(TableObserver* observer) {
  observers_.erase(std::remove(observers_.begin(), observers_.end(), observer), observers_.end());
}

void Database::Notify(const TableChange& change) {
  // By index, without a copy (this runs once per row of an export): an observer that removes
  // itself while being told only makes the loop end early.
  for (size_t i = 0; i < observers_.size(); ++i) observers_[i]->TableChanged(change);
}

void Database::NotifyUpdateRecord() {
  for (size_t i = 0; i < observers_.size(); ++i) observers_[i]->UpdateRecord();
}
