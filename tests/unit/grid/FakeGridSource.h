// A GridSource over a made-up table: rows 1..n (rowids with the gaps of deleted rows), each
// field's text made from its rowid unless updated. Holds no row data, so a million rows are
// cheap; counts the fetches and can fail an update on purpose.
#pragma once

#include "ports/Exceptions.h"
#include "winlayer/grid/model/GridSource.h"

#include <algorithm>
#include <map>
#include <set>

// Implements the GridSource calls the grid makes and records each successful Update, Insert and
// Delete in public vectors for the tests to check; the public flags are read on every call, so a
// test can change them partway through.
class FakeGridSource : public GridSource {
public:
  explicit FakeGridSource(Bookmark rows) : count_(rows) {}

  // When false, RowsFrom and RowsBefore return nothing, though the fetch is still counted.
  bool active = true;
  bool failUpdates = false;
  // fetches counts every RowsFrom and RowsBefore call, including empty ones; largestFetch keeps
  // the most rows a single call returned, so tests can bound page sizes.
  int fetches = 0;
  std::size_t largestFetch = 0;
  std::vector<std::string> names = {"UserName", "AppMaker", "AppName"};

  bool Active() const override { return active; }
  std::vector<std::string> FieldNames() const override { return names; }
  int DisplayWidth(int) const override { return 16; }

  // Rowids run from 1 to count_; a deleted rowid stays in deleted_ and leaves a gap.
  bool Exists(Bookmark row) const { return row >= 1 && row <= count_ && !deleted_.count(row); }
  std::string Value(Bookmark row, int field) const {
    auto u = updated_.find({row, field});
    if (u != updated_.end()) return u->second;
    // Unless updated, a field reads as its name plus the rowid: field 1 of row 3 is "AppMaker3".
    return names[field] + std::to_string(row);
  }
  GridRow Row(Bookmark row) const {
    GridRow r{row, {}};
    for (int f = 0; f < static_cast<int>(names.size()); ++f) r.values.push_back(Value(row, f));
    return r;
  }

  std::vector<GridRow> RowsFrom(Bookmark from, bool inclusive, int count) override {
    Note();
    std::vector<GridRow> rows;
    if (!active) return rows;
    // An exclusive start at or past the last rowid has nothing after it.
    if (!inclusive && from >= count_) return rows;
    // Starts at from or from + 1, never below 1, so RowsFrom(0, false, 5) starts at rowid 1.
    // Deleted rowids are stepped over without counting toward count.
    Bookmark row = std::max<Bookmark>(inclusive ? from : from + 1, 1);
    for (; row <= count_ && static_cast<int>(rows.size()) < count; ++row)
      if (Exists(row)) rows.push_back(Row(row));
    largestFetch = std::max(largestFetch, rows.size());
    return rows;
  }
  std::vector<GridRow> RowsBefore(Bookmark before, int count) override {
    Note();
    std::vector<GridRow> rows;
    if (!active || before <= 1) return rows;
    // Scans down from before - 1, clamped to count_, then reverses so rows come back in ascending
    // order, as RowsFrom returns them.
    for (Bookmark row = std::min(before - 1, count_); row >= 1 && static_cast<int>(rows.size()) < count; --row)
      if (Exists(row)) rows.push_back(Row(row));
    std::reverse(rows.begin(), rows.end());
    largestFetch = std::max(largestFetch, rows.size());
    return rows;
  }

  std::int64_t ApproxRowCount() override { return count_; }
  std::optional<Bookmark> RowAtFraction(double fraction) override {
    if (count_ == 0) return std::nullopt;
    // Maps 0..1 linearly onto rowids 1..count_, truncating: with 10 rows, 0.5 gives 1 + int(4.5) =
    // 5.
    return 1 + static_cast<Bookmark>(fraction * static_cast<double>(count_ - 1));
  }
  double FractionOf(Bookmark row) override {
    // The inverse mapping: row 5 of 10 gives 4 / 9, about 0.444. With one row or none the result
    // is 0.
    return count_ <= 1 ? 0.0 : static_cast<double>(row - 1) / static_cast<double>(count_ - 1);
  }

  void Update(Bookmark row, int field, const std::string& text) override {
    // failUpdates is checked first, so a failed Update neither stores the text nor records the
    // call.
    if (failUpdates) throw EDatabaseError("Update failed");
    if (!Exists(row)) throw EDatabaseError("Record not found");
    updated_[{row, field}] = text;
    updates.push_back({row, field, text});
  }
  Bookmark Insert(const std::vector<std::pair<int, std::string>>& fields) override {
    if (failUpdates) throw EDatabaseError("Insert failed");
    // count_ is raised before the fields are stored, so after 20 rows the new row is 21. Fields
    // not given keep their default text.
    ++count_;
    for (const auto& [field, text] : fields) updated_[{count_, field}] = text;
    inserts.push_back(fields);
    return count_;
  }
  void Delete(Bookmark row) override {
    if (!Exists(row)) throw EDatabaseError("Record not found");
    // A second Delete of the same row throws, because Exists now sees it in deleted_.
    deleted_.insert(row);
    deletes.push_back(row);
  }
  // A row removed behind the grid's back (a statement), with the change notification.
  void RemoveBehind(Bookmark row) {
    // Unlike Delete, this neither checks that the row exists nor records it in deletes.
    deleted_.insert(row);
    if (OnDataChanged) OnDataChanged();
  }

  struct UpdateCall {
    Bookmark row;
    int field;
    std::string text;
  };
  std::vector<UpdateCall> updates;
  std::vector<Bookmark> deletes;
  std::vector<std::vector<std::pair<int, std::string>>> inserts;

private:
  void Note() { ++fetches; }
  // The highest rowid handed out, not the number of live rows; ApproxRowCount returns it as is.
  Bookmark count_;
  std::set<Bookmark> deleted_;
  std::map<std::pair<Bookmark, int>, std::string> updated_;
};
