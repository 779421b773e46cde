// See TableProbe.h.
#include "tests/wine/admin/commands/TableProbe.h"

#include <sqlite3.h>

namespace admin_test {

// Stays -1 unless open, prepare and the one step all succeed, so a table locked for writing reads
// as -1 and a poll can ask again.
int CountRowsNow(const std::string& folder) {
  sqlite3* db = nullptr;
  int count = -1;
  if (sqlite3_open_v2((folder + "\\Results.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) ==
      SQLITE_OK) {
    sqlite3_stmt* select = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT count(*) FROM Results", -1, &select, nullptr) ==
            SQLITE_OK &&
        sqlite3_step(select) == SQLITE_ROW)
      count = sqlite3_column_int(select, 0);
    sqlite3_finalize(select);
  }
  // Closed even when the open failed, since sqlite3_open_v2 can still return a handle.
  sqlite3_close(db);
  return count;
}

}  // namespace admin_test
