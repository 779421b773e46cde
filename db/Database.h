// The connection to the results database file (Results.db in the current directory), shared by
// the table resultsTbl, the statement object Query1 and the grid's row source. It owns the
// SQLite connection, the ANSI/UTF-8 codec reference, the observers and the transaction used to
// batch the merge's posts.
//
// The connection is opened on first use, read-write and never with CREATE: a missing database
// file is an engine error ("unable to open database file"), and nothing is created. Every engine
// failure is raised as EDBEngineError carrying the engine's own text.
//
// Durability: journal_mode=TRUNCATE with synchronous=FULL. A commit returns only after the
// rollback journal has been truncated and flushed, so a committed batch survives a crash or
// power loss; only then does the merge delete the batch's results files. (WAL is not used: the
// base folder is usually a network share, where WAL's shared memory does not work; in DELETE
// mode the commit point is an unflushed file deletion on Windows.)
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "db/Sqlite.h"
#include "db/TableObserver.h"
#include "ports/TextCodec.h"

class Database {
public:
  // path is used as given (relative to the current directory); codec must outlive the object.
  Database(std::string path, const TextCodec& codec);
  ~Database();
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  const std::string& Path() const { return path_; }
  const TextCodec& Codec() const { return codec_; }

  // Opens the connection when it is not open yet. Raises EDBEngineError.
  sqlite3* Handle();
  bool IsConnected() const { return static_cast<bool>(connection_); }
  // Prepares one statement (the first of sql). Raises EDBEngineError.
  SqliteStatement Prepare(const std::string& sql);

  // Batching: posts and statements between StartTransaction and Commit form one transaction.
  // Commit raises EDBEngineError when the commit fails or when the engine had already rolled
  // the transaction back on an earlier error (disk full, I/O error): then nothing of the batch
  // is in the table. Rollback never raises. Without a transaction every post commits itself.
  void StartTransaction();
  void Commit();
  void Rollback();
  bool InTransaction() const { return inTransaction_; }

  void AddObserver(TableObserver* observer);
  void RemoveObserver(TableObserver* observer);

  // For the table layer's own classes ------------------------------------------------------
  void Notify(const TableChange& change);
  void NotifyUpdateRecord();
  // Raises EDBEngineError with the engine's current error text (or the given text).
  [[noreturn]] void RaiseEngineError();
  [[noreturn]] void RaiseEngineError(const std::string& text);
  // Runs one statement without results. Raises EDBEngineError.
  void Execute(const char* sql);
  // Before a statement inside a batch: raises when the engine rolled the batch back already.
  void CheckTransactionAlive();
  // Incremented by every change of the table's content; readers re-seek when it changed.
  uint64_t WriteGeneration() const { return writeGeneration_; }
  void NoteWrite() { ++writeGeneration_; }

private:
  std::string path_;
  const TextCodec& codec_;
  SqliteConnection connection_;
  bool inTransaction_ = false;
  bool batchLost_ = false;  // the engine rolled the open transaction back by itself
  uint64_t writeGeneration_ = 0;
  std::vector<TableObserver*> observers_;
};
