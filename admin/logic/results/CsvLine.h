// One line of the CSV export datadump.csv, byte for byte:
//   "UserName","AppMaker","AppName","Version",Verification,"AppPath" CR LF
// Texts are written unchanged between their quotes (a quote, comma, CR or LF inside is neither
// doubled nor escaped nor removed); Verification in decimal with a minus sign when negative.
#pragma once

#include <string>

struct CsvRow {
  const std::string& UserName;
  const std::string& AppMaker;
  const std::string& AppName;
  const std::string& Version;
  int Verification;
  const std::string& AppPath;
};

// Appends the row's line, CR LF included, to out (which keeps its capacity between rows).
void AppendCsvLine(std::string& out, const CsvRow& row);

inline std::string CsvLine(const CsvRow& row) {
  std::string line;
  AppendCsvLine(line, row);
  return line;
}
