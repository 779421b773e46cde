// The grid's list of selected rows (its SelectedRows): bookmarks without duplicates, kept in
// the table's row order, so entry 0 is the selected row nearest the top whatever the order in
// which the rows were selected.
#pragma once

#include "winlayer/grid/model/GridSource.h"

#include <cstddef>
#include <vector>

class RowSelection {
public:
  std::size_t Count() const { return rows_.size(); }
  bool Empty() const { return rows_.empty(); }
  Bookmark operator[](std::size_t index) const { return rows_.at(index); }
  const std::vector<Bookmark>& Rows() const { return rows_; }

  bool Contains(Bookmark row) const;
  void Select(Bookmark row);
  void Deselect(Bookmark row);
  void Toggle(Bookmark row);
  void Clear() { rows_.clear(); }

private:
  std::vector<Bookmark> rows_;  // ascending
};
