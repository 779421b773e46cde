// The results table as the programs know it: its name, its six columns in the order of the
// stored definitions, and each text column's width in the programs' (ANSI) characters.
//
// The widths are the columns' display widths. Only UserName is cut to its width when stored:
// the merge finds a computer's earlier rows by the stored name, and tables in use hold names
// cut to 16 characters. The finding's texts are stored whole, however long, since a cut maker
// or version shows, exports and ignores something other than what the scanner found.
#pragma once

#include <array>
#include <cstddef>

namespace results_schema {

constexpr const char* kDatabaseFile = "Results.db";  // relative: the current directory
constexpr const char* kTableName = "Results";

enum class ColumnKind { Text, SmallInt };

struct Column {
  const char* Name;
  ColumnKind Kind;
  size_t Width;  // characters for a text column; 0 for Verification
  bool CutToWidth;  // a longer text is stored as its first Width characters
};

// Stored order; also the order of TTable::Fields().
constexpr std::array<Column, 6> kColumns = {{
    {"UserName", ColumnKind::Text, 16, true},
    {"AppMaker", ColumnKind::Text, 32, false},
    {"AppName", ColumnKind::Text, 32, false},
    {"Version", ColumnKind::Text, 6, false},
    {"AppPath", ColumnKind::Text, 255, false},
    {"Verification", ColumnKind::SmallInt, 0, false},
}};

enum ColumnIndex : size_t { UserName, AppMaker, AppName, Version, AppPath, Verification };

}  // namespace results_schema
