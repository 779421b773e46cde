/*
 * Gives each TempResultsDb a fresh folder under the system temp directory and builds the Results
 * table there in the shape chosen at construction; Schema::None builds nothing. Exec and Column
 * each open their own SQLite connection on DbPath, run their SQL and close it when the local
 * Connection leaves scope, so no connection stays open between calls. SQLite creates Results.db on
 * the first open. Failures surface as std::runtime_error carrying SQLite's message, and the
 * destructor removes the whole folder.
 */
#include "TempResultsDb.h"

#include <unistd.h>

#include <stdexcept>

#include "ResultsSchemaSql.h"

namespace {

// The pid keeps test processes apart and the counter keeps objects in one process apart; the third
// object made in process 4242 gets vt-db-4242-3.
std::filesystem::path MakeFolder() {
  static int counter = 0;
  const auto base = std::filesystem::temp_directory_path() /
                    ("vt-db-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
  // Clears anything left by an earlier process that had the same pid, so each database starts
  // empty.
  std::filesystem::remove_all(base);
  std::filesystem::create_directories(base);
  return base;
}

// Ties the connection to a scope, so it is closed even when Exec or Column throw after opening it.
struct Connection {
  explicit Connection(const std::string& path) {
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) throw std::runtime_error(sqlite3_errmsg(db));
  }
  ~Connection() { sqlite3_close(db); }
  sqlite3* db = nullptr;
};

}  // namespace

// folder_ is set in the initializer list before any Exec runs, because DbPath is built from it.
TempResultsDb::TempResultsDb(Schema schema) : folder_(MakeFolder()) {
  if (schema == Schema::Shipped) Exec(kResultsSchemaSql);
  if (schema == Schema::Earlier)
    Exec("CREATE TABLE Results (UserName VARCHAR(16), AppMaker VARCHAR(32), AppName VARCHAR(32), "
         "Version VARCHAR(6), AppPath VARCHAR(255), Verification SMALLINT);"
         "CREATE INDEX ResultsByUserName ON Results (UserName);"
         "CREATE INDEX ResultsByApplication ON Results (AppMaker, AppName);");
  if (schema == Schema::BareTable)
    Exec("CREATE TABLE Results (UserName TEXT, AppMaker TEXT, AppName TEXT, Version TEXT, "
         "AppPath TEXT, Verification INTEGER)");
}

TempResultsDb::~TempResultsDb() {
  // The error_code overload keeps remove_all from throwing out of a destructor; a folder that
  // cannot be removed is left behind.
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
}

void TempResultsDb::Exec(const std::string& sql) const {
  Connection c(DbPath());
  char* error = nullptr;
  // SQLite allocates the error message, so it is copied into text before sqlite3_free releases it;
  // "?" is used when no message came back.
  if (sqlite3_exec(c.db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
    std::string text = error ? error : "?";
    sqlite3_free(error);
    throw std::runtime_error(text);
  }
}

std::vector<std::string> TempResultsDb::Column(const std::string& sql) const {
  Connection c(DbPath());
  sqlite3_stmt* stmt = nullptr;
  // With a length of -1 the SQL is read up to its terminating NUL, and only its first statement is
  // compiled.
  if (sqlite3_prepare_v2(c.db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK)
    throw std::runtime_error(sqlite3_errmsg(c.db));
  std::vector<std::string> values;
  // Rows are gathered until sqlite3_step returns anything but SQLITE_ROW, whether SQLITE_DONE or
  // an error.
  while (sqlite3_step(stmt) == SQLITE_ROW) {
    const auto* text = sqlite3_column_text(stmt, 0);
    // sqlite3_column_text renders numbers as text, so count(*) comes back as "198"; a NULL gives a
    // null pointer, reported as "<null>".
    values.push_back(text ? reinterpret_cast<const char*>(text) : "<null>");
  }
  sqlite3_finalize(stmt);
  return values;
}
