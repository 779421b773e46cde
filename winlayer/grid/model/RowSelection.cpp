// Sorted-vector storage of the selection: a few hundred selected rows at most in practice, and
// lookups by binary search.
#include "winlayer/grid/model/RowSelection.h"

#include <algorithm>

bool RowSelection::Contains(Bookmark row) const {
  return std::binary_search(rows_.begin(), rows_.end(), row);
}

void RowSelection::Select(Bookmark row) {
  auto at = std::lower_bound(rows_.begin(), rows_.end(), row);
  if (at == rows_.end() || *at != row) rows_.insert(at, row);
}

void RowSelection::Deselect(Bookmark row) {
  auto at = std::lower_bound(rows_.begin(), rows_.end(), row);
  if (at != rows_.end() && *at == row) rows_.erase(at);
}

void RowSelection::Toggle(Bookmark row) {
  if (Contains(row))
    Deselect(row);
  else
    Select(row);
}
