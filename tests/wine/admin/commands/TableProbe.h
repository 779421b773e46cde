// Looking at the results table while the program runs: the program may hold a write lock for
// a moment, so a look that meets it answers "not now" instead of failing the test; a poll
// asks again.
#pragma once

#include <string>

namespace admin_test {

// The rows of folder's Results.db, or -1 when the table cannot be read at this moment.
int CountRowsNow(const std::string& folder);

}  // namespace admin_test
