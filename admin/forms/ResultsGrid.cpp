// ResultsGrid: the grid's window is made by TDBGrid and attached to the toolkit control; its
// columns are the six fields, titled with their names, UserName at its default width.
#include "admin/forms/ResultsGrid.h"

TResultsGrid::TResultsGrid(TWinControl& parent) : TControl(&parent, {0, 0, 100, 100}, "") {
  const RECT rect{Left(), Top(), Left() + Width(), Top() + Height()};
  grid_.Create(parent.Handle(), 0, rect);
  AttachForeignWindow(grid_.Handle());
  SetColumns();
}

void TResultsGrid::SetColumns() {
  grid_.SetColumns({{"UserName", "UserName", 0},
                    {"AppMaker", "AppMaker", 64},
                    {"AppName", "AppName", 64},
                    {"Version", "Version", 64},
                    {"Verification", "Verification", 64},
                    {"AppPath", "AppPath", 64}});
}

void TResultsGrid::SetDataSource(TDataSource& dataSource) {
  grid_.SetDataSource(dataSource.Source());
  SetColumns();  // the columns find their fields in the source
}
