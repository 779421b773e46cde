// A results database in a temporary folder of its own, made from the shipped schema (or the
// earlier one, which declared a length on every text column, or a bare table as another SQLite
// tool would make it), for tests on a real SQLite file.
#pragma once

#include <sqlite3.h>

#include <filesystem>
#include <string>
#include <vector>

#include "db/Database.h"
#include "db/Windows1252Codec.h"

class TempResultsDb {
public:
  enum class Schema { Shipped, Earlier, BareTable, None };
  explicit TempResultsDb(Schema schema = Schema::Shipped);
  ~TempResultsDb();

  const std::filesystem::path& Folder() const { return folder_; }
  std::string DbPath() const { return (folder_ / "Results.db").string(); }

  // Runs SQL on a connection of its own (as another program would).
  void Exec(const std::string& sql) const;
  // The first column of every row of a query, as raw UTF-8 text ("<null>" for null).
  std::vector<std::string> Column(const std::string& sql) const;

  Windows1252Codec codec;

private:
  std::filesystem::path folder_;
};
