// The results grid as a control of the main window: the data-aware grid TDBGrid (a control
// class of its own) placed and aligned like the toolkit's controls, with the data source that
// links it to the results table once the data module exists.
#pragma once

#include <memory>

#include "db/Table.h"
#include "winlayer/grid/DBGrid.h"
#include "winlayer/grid/source/ResultsGridSource.h"
#include "winlayer/gui/Control.h"

// DataSource1: the link between the grid and resultsTbl. Until SetDataSet the grid shows
// nothing.
class TDataSource {
public:
  void SetDataSet(TTable& table) {
    table_ = &table;
    source_ = std::make_unique<ResultsGridSource>(table);
  }
  TTable* DataSet() const { return table_; }
  GridSource* Source() const { return source_.get(); }

private:
  TTable* table_ = nullptr;
  std::unique_ptr<ResultsGridSource> source_;
};

class TResultsGrid : public TControl {
public:
  explicit TResultsGrid(TWinControl& parent);
  TDBGrid& Grid() { return grid_; }
  const TDBGrid& Grid() const { return grid_; }
  // Shows the data source's rows (after the data module linked it).
  void SetDataSource(TDataSource& dataSource);

private:
  void SetColumns();
  TDBGrid grid_;
};
