// A small window of consecutive rows of a GridSource around what the grid shows. Requests that
// fall inside the window are served from it; others fetch a few rows more than asked and slide
// the window, which never grows past its capacity. So the grid's cost does not depend on the
// table's size: a million rows cost what a screenful costs.
#pragma once

#include "winlayer/grid/model/GridSource.h"

#include <cstddef>
#include <deque>
#include <optional>
#include <vector>

class RowCache {
public:
  // Requests (counts and offsets) may span up to a quarter of the capacity.
  explicit RowCache(GridSource& source, std::size_t capacity = 1024);

  // Up to `count` rows starting at the first row at or after `from`.
  std::vector<GridRow> RowsFrom(Bookmark from, int count);
  // The row `delta` rows away from `row` (a row of the table), clamped to the first or last row;
  // none when the table has no rows.
  std::optional<Bookmark> Offset(Bookmark row, int delta);
  std::optional<Bookmark> First();
  std::optional<Bookmark> Last();
  // The row itself, or none when it is not in the table.
  std::optional<GridRow> Find(Bookmark row);

  // Forget everything: the table changed.
  void Invalidate();
  std::size_t Size() const { return rows_.size(); }
  std::size_t FetchCount() const { return fetches_; }

private:
  bool Covers(Bookmark row) const;
  std::size_t IndexAtOrAfter(Bookmark row) const;
  void Reload(Bookmark from, int count);
  bool ExtendForward(int count);
  bool ExtendBackward(int count);
  void TrimFront();
  void TrimBack();

  GridSource& source_;
  std::size_t capacity_;
  std::deque<GridRow> rows_;   // consecutive rows of the table, ascending
  bool startKnown_ = false;    // no row before rows_.front() (or none at all when empty)
  bool endKnown_ = false;      // no row after rows_.back()
  std::size_t fetches_ = 0;
};
