// The CSV export's line.
#include "admin/logic/results/CsvLine.h"

#include <charconv>

void AppendCsvLine(std::string& out, const CsvRow& row) {
  out += '"';
  out += row.UserName;
  out += "\",\"";
  out += row.AppMaker;
  out += "\",\"";
  out += row.AppName;
  out += "\",\"";
  out += row.Version;
  out += "\",";
  // Sixteen bytes hold any 32-bit int with its sign (eleven at most), so to_chars has room; for
  // example, -5 gives "-5" and 300 gives "300".
  char digits[16];
  const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, row.Verification);
  out.append(digits, end);
  out += ",\"";
  out += row.AppPath;
  out += "\"\r\n";
}
