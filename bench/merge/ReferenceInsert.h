// The merge benchmark's reference: the same rows as the merge writes, inserted with one
// prepared statement in one transaction on a connection of the same SQLite build.
#pragma once

#include <sqlite3.h>

#include <string>

#include "bench/merge/Findings.h"

namespace bench {

// Inserts computer k's findings for every k below files; returns the rows inserted.
inline long long InsertReferenceRows(sqlite3* db, int files, int records) {
  sqlite3_stmt* insert = nullptr;
  sqlite3_prepare_v2(db,
                     "INSERT INTO Results (UserName, AppMaker, AppName, Version, AppPath, "
                     "Verification) VALUES (?1, ?2, ?3, ?4, ?5, ?6)",
                     -1, &insert, nullptr);
  sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
  long long rows = 0;
  for (int k = 0; k < files; ++k) {
    const std::string user = ComputerName(k);
    for (int i = 0; i < records; ++i) {
      const TResultsRec rec = Finding(k, i);
      sqlite3_bind_text(insert, 1, user.c_str(), -1, SQLITE_STATIC);
      sqlite3_bind_text(insert, 2, rec.AppMaker.c_str(), -1, SQLITE_STATIC);
      sqlite3_bind_text(insert, 3, rec.AppName.c_str(), -1, SQLITE_STATIC);
      sqlite3_bind_text(insert, 4, rec.Version.c_str(), -1, SQLITE_STATIC);
      sqlite3_bind_text(insert, 5, rec.AppPath.c_str(), -1, SQLITE_STATIC);
      sqlite3_bind_int(insert, 6, rec.Verification);
      if (sqlite3_step(insert) == SQLITE_DONE) ++rows;
      sqlite3_reset(insert);
    }
  }
  sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_finalize(insert);
  return rows;
}

}  // namespace bench
