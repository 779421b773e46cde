// A small test host for the grid: a top-level window with one TDBGrid filling it, shown over a
// real Results.db in a work folder of the test's own, with the window font of the
// administration program (MS Sans Serif, height -13). Records what the grid's events reported,
// and drives it as a user would: clicks at cell places and keys through SendInput, then lets
// the messages run.
#pragma once

#include <windows.h>

#include "db/Database.h"
#include "db/Table.h"
#include "db/Windows1252Codec.h"
#include "winlayer/grid/DBGrid.h"
#include "winlayer/grid/source/ResultsGridSource.h"

#include <memory>
#include <string>
#include <vector>

namespace gridtest {

// Makes <folder>\Results.db with the results table and `rows` rows: row i has UserName "PC<i%7>",
// AppMaker "Maker<i%5>", AppName "App<i>", Version "1.<i%10>", AppPath "C:\App<i>.exe" and
// Verification i%4-1.
void MakeResultsDb(const std::string& folder, long long rows);
// Runs one statement on the file with a connection of its own; the first column of the first row.
std::string QueryValue(const std::string& dbPath, const std::string& sql);

class GridHost {
public:
  explicit GridHost(const std::string& dbPath, int width = 620, int height = 360);
  ~GridHost();

  TDBGrid grid;
  HWND window = nullptr;
  std::vector<int> titleClicks;
  std::vector<std::vector<Bookmark>> selectionAtPopup;  // SelectedRows when each popup came
  std::vector<std::string> errors;

  Database& Db() { return *database_; }
  TTable& Table() { return *table_; }
  std::string DbPath() const { return dbPath_; }

  // Lets queued messages run for at least ms milliseconds and until the queue is empty.
  void Pump(DWORD ms = 120);
  // Screen point at the middle of a cell (see TDBGrid::CellRect).
  POINT CellCenter(int visibleRow, int column) const;
  void Click(int visibleRow, int column, bool right = false, bool ctrl = false);
  void Key(WORD virtualKey, bool shift = false, bool ctrl = false);
  // Presses the left button at one screen point, moves to another, releases it there.
  void Drag(POINT from, POINT to);
  HWND Editor() const;
  std::vector<Bookmark> Selection() const { return grid.SelectedRows().Rows(); }
  // PNG of the host window into the build tree's screenshot folder; the path written.
  std::string Screenshot(const std::string& name);

private:
  std::string dbPath_;
  Windows1252Codec codec_;
  std::unique_ptr<Database> database_;
  std::unique_ptr<TTable> table_;
  std::unique_ptr<ResultsGridSource> source_;
  HFONT font_ = nullptr;
};

}  // namespace gridtest
