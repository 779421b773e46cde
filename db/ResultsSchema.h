// The results table as the programs know it: its name, its six columns in the order of the
// stored definitions, and each text column's width in the programs' (ANSI) characters.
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
};

// Stored order; also the order of TTable::Fields().
constexpr std::array<Column, 6> kColumns = {{
    {"UserName", ColumnKind::Text, 16},
    {"AppMaker", ColumnKind::Text, 32},
    {"AppName", ColumnKind::Text, 32},
    {"Version", ColumnKind::Text, 6},
    {"AppPath", ColumnKind::Text, 255},
    {"Verification", ColumnKind::SmallInt, 0},
}};

enum ColumnIndex : size_t { UserName, AppMaker, AppName, Version, AppPath, Verification };

}  // namespace results_schema
