// The results grid as a control of the main window: the data-aware grid TDBGrid (a control
// class of its own) placed and aligned like the toolkit's controls.
#pragma once

#include "admin/forms/DataSource.h"
#include "winlayer/grid/DBGrid.h"
#include "winlayer/gui/Control.h"
#include "winlayer/gui/WinControl.h"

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
