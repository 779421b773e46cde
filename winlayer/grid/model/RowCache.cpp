// The window is one run of consecutive rows plus two flags saying whether the table ends on
// either side of it; every answer comes from the run after at most a fetch that extends it.
#include "winlayer/grid/model/RowCache.h"

#include <algorithm>
#include <limits>

namespace {
// Sentinel bookmarks: no bookmark can lie before kBeforeAll or after kAfterAll, so reading from
// kBeforeAll starts at the table's first row, and reading before kAfterAll ends at its last row.
constexpr Bookmark kBeforeAll = std::numeric_limits<Bookmark>::min();
constexpr Bookmark kAfterAll = std::numeric_limits<Bookmark>::max();
// Rows fetched beyond a request, so that small scrolls need no fetch. A request may ask for up
// to a quarter of the capacity, which keeps the row it counts from inside the window.
constexpr int kMargin = 32;
}  // namespace

// The capacity is at least 2 * kMargin, so a requested 10 becomes 64, and a margin-padded request
// never overflows a fresh window.
RowCache::RowCache(GridSource& source, std::size_t capacity)
    : source_(source), capacity_(std::max<std::size_t>(capacity, 2 * kMargin)) {}

void RowCache::Invalidate() {
  rows_.clear();
  startKnown_ = endKnown_ = false;
}

bool RowCache::Covers(Bookmark row) const {
  // An empty window with both flags set (a closed source or an empty table) answers without
  // fetching. An empty window after Invalidate has both flags cleared, so it reports no cover and
  // the caller reloads.
  if (rows_.empty()) return startKnown_ && endKnown_;  // known to be an empty table
  if (row < rows_.front().bookmark) return startKnown_;
  if (row > rows_.back().bookmark) return endKnown_;
  return true;
}

std::size_t RowCache::IndexAtOrAfter(Bookmark row) const {
  auto at = std::lower_bound(rows_.begin(), rows_.end(), row,
                             [](const GridRow& r, Bookmark b) { return r.bookmark < b; });
  return static_cast<std::size_t>(at - rows_.begin());
}

// Replaces the window with the rows at or after `from`, plus kMargin more. With count 20, it asks
// for 52 rows; if only 30 come back, the table is known to end there.
void RowCache::Reload(Bookmark from, int count) {
  rows_.clear();
  if (!source_.Active()) {
    startKnown_ = endKnown_ = true;
    return;
  }
  const int want = count + kMargin;
  ++fetches_;
  auto fetched = source_.RowsFrom(from, true, want);
  rows_.assign(fetched.begin(), fetched.end());
  endKnown_ = static_cast<int>(fetched.size()) < want;
  // The start is known only when reading from the very beginning, because rows before `from` were
  // never asked for.
  startKnown_ = from == kBeforeAll;
  // Nothing at or after `from`: the run becomes the table's last rows, if any.
  if (rows_.empty() && !startKnown_) ExtendBackward(count);
}

// Returns whether any rows arrived. Reads strictly after the last cached row, then drops rows from
// the front, which shifts indexes into rows_; callers must find their position again by bookmark.
bool RowCache::ExtendForward(int count) {
  if (endKnown_) return false;
  if (rows_.empty()) {
    Reload(kBeforeAll, count);
    return !rows_.empty();
  }
  const int want = count + kMargin;
  ++fetches_;
  auto fetched = source_.RowsFrom(rows_.back().bookmark, false, want);
  endKnown_ = static_cast<int>(fetched.size()) < want;
  rows_.insert(rows_.end(), fetched.begin(), fetched.end());
  TrimFront();
  return !fetched.empty();
}

// From an empty window, this asks for the rows before kAfterAll, which are the table's last rows,
// so nothing lies after them and the end becomes known.
bool RowCache::ExtendBackward(int count) {
  if (startKnown_) return false;
  const Bookmark before = rows_.empty() ? kAfterAll : rows_.front().bookmark;
  const int want = count + kMargin;
  ++fetches_;
  auto fetched = source_.RowsBefore(before, want);
  startKnown_ = static_cast<int>(fetched.size()) < want;
  if (rows_.empty()) endKnown_ = true;
  rows_.insert(rows_.begin(), fetched.begin(), fetched.end());
  TrimBack();
  return !fetched.empty();
}

// Dropping front rows means rows now exist before the window that it no longer holds, so the start
// is no longer known.
void RowCache::TrimFront() {
  while (rows_.size() > capacity_) {
    rows_.pop_front();
    startKnown_ = false;
  }
}

void RowCache::TrimBack() {
  while (rows_.size() > capacity_) {
    rows_.pop_back();
    endKnown_ = false;
  }
}

// After each extension, `at` is found again by bookmark because trimming may have shifted it. If
// `from` lay past every cached row, the search starts again from `from` itself.
std::vector<GridRow> RowCache::RowsFrom(Bookmark from, int count) {
  if (count <= 0) return {};
  if (!Covers(from)) Reload(from, count);
  std::size_t at = IndexAtOrAfter(from);
  while (rows_.size() - at < static_cast<std::size_t>(count) && !endKnown_) {
    const Bookmark first = at < rows_.size() ? rows_[at].bookmark : kAfterAll;
    if (!ExtendForward(count)) break;
    at = first == kAfterAll ? IndexAtOrAfter(from) : IndexAtOrAfter(first);
  }
  const std::size_t end = std::min(rows_.size(), at + static_cast<std::size_t>(count));
  return {rows_.begin() + static_cast<std::ptrdiff_t>(at),
          rows_.begin() + static_cast<std::ptrdiff_t>(end)};
}

// A forward move stops at the last row and a backward move at the first. For example, with the row
// at index 5 and delta -8, once the start is known, the target is index 0.
std::optional<Bookmark> RowCache::Offset(Bookmark row, int delta) {
  if (!Covers(row)) Reload(row, std::max(delta, 0) + 1);
  std::size_t at = IndexAtOrAfter(row);
  if (delta >= 0) {
    while (rows_.size() - at <= static_cast<std::size_t>(delta) && !endKnown_) {
      const Bookmark anchor = at < rows_.size() ? rows_[at].bookmark : row;
      if (!ExtendForward(delta + 1)) break;
      at = IndexAtOrAfter(anchor);
    }
    if (rows_.empty()) return std::nullopt;
    const std::size_t target = std::min(rows_.size() - 1, at + static_cast<std::size_t>(delta));
    return rows_[target].bookmark;
  }
  // Negating through long long keeps INT_MIN from overflowing int.
  const std::size_t back = static_cast<std::size_t>(-static_cast<long long>(delta));
  while (at < back && !startKnown_) {
    const Bookmark anchor = at < rows_.size() ? rows_[at].bookmark : kAfterAll;
    if (!ExtendBackward(static_cast<int>(back))) break;
    // If the row lay past every cached row, it stays past them; prepended rows only add to what
    // lies before it.
    at = anchor == kAfterAll ? rows_.size() : IndexAtOrAfter(anchor);
  }
  if (rows_.empty()) return std::nullopt;
  const std::size_t target = at >= back ? at - back : 0;
  return rows_[std::min(target, rows_.size() - 1)].bookmark;
}

std::optional<Bookmark> RowCache::First() {
  auto rows = RowsFrom(kBeforeAll, 1);
  if (rows.empty()) return std::nullopt;
  return rows.front().bookmark;
}

// If the end is not cached, the window is dropped and refilled with the table's last rows. Setting
// endKnown_ first makes ExtendBackward read before kAfterAll.
std::optional<Bookmark> RowCache::Last() {
  if (!Covers(kAfterAll)) {
    Invalidate();
    if (!source_.Active()) return std::nullopt;
    endKnown_ = true;
    ExtendBackward(1);
  }
  if (rows_.empty()) return std::nullopt;
  return rows_.back().bookmark;
}

// RowsFrom returns the first row at or after `row`, so only a matching bookmark proves that the
// row itself exists.
std::optional<GridRow> RowCache::Find(Bookmark row) {
  auto rows = RowsFrom(row, 1);
  if (rows.empty() || rows.front().bookmark != row) return std::nullopt;
  return rows.front();
}
