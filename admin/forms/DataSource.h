// The data source DataSource1: the link between the results grid and the data module's table
// resultsTbl, completed once the data module exists (the main window is made before it).
#pragma once

#include <memory>

#include "db/Table.h"
#include "winlayer/grid/source/ResultsGridSource.h"

// Until SetDataSet the grid shows nothing.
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
