// TPelvorinform.CSVBtnClick: writes every row of the results table, from its first row to its
// last in the table's order, as lines of datadump.csv in the current directory (CsvLine.h).
// The administration program calls
//
//   CsvExport(fileSystem, DataModule1.resultsTbl);
//
// Order: the file is created (or emptied) first, through FileSystem::RewriteText, so a failure
// to create it (EInOutError) leaves the old file as it was; then resultsTbl.First (which posts
// an edit still open in the grid, and raises the closed-table text after Empty Table, leaving
// the new file empty), then the walk with Next until Eof: the table's last row is current
// afterwards. Lines are gathered in a block and written in large pieces. On any failure after
// the file was created, the lines produced before it are written and the file is closed
// (quietly), and the error is raised again.
#pragma once

#include <string>

#include "db/Table.h"
#include "ports/FileSystem.h"

constexpr const char* kCsvExportFile = "datadump.csv";

void CsvExport(FileSystem& fileSystem, TTable& resultsTbl,
               const std::string& fileName = kCsvExportFile);
