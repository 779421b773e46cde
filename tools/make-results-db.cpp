// make-results-db [path]: makes the empty results table (default Results.db in the current
// directory) from the schema in make-results-db.sql, compiled in. Refuses a file that already
// holds a table Results, so that no results are ever lost to it. Exit code 0 on success.
#include <sqlite3.h>

#include <cstdio>
#include <string>

#include "ResultsSchemaSql.h"

int main(int argc, char** argv) {
  const std::string path = argc > 1 ? argv[1] : "Results.db";
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
      SQLITE_OK) {
    std::fprintf(stderr, "%s: %s\n", path.c_str(), db ? sqlite3_errmsg(db) : "cannot open");
    sqlite3_close(db);
    return 1;
  }
  const std::string script = std::string("BEGIN;\n") + kResultsSchemaSql + "\nCOMMIT;";
  char* error = nullptr;
  const int rc = sqlite3_exec(db, script.c_str(), nullptr, nullptr, &error);
  if (rc != SQLITE_OK) {
    std::fprintf(stderr, "%s: %s\n", path.c_str(), error ? error : sqlite3_errmsg(db));
    sqlite3_free(error);
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
  }
  sqlite3_close(db);
  return rc == SQLITE_OK ? 0 : 1;
}
