// The scanner's findings of one run, in the order they were added; duplicates allowed. An index
// of application names beside the list answers IndexOfAppName without scanning, so the drive
// search stays linear in the entries it walks.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "common/ResultsRec.h"

class TResultsList {
public:
  // Appends a copy of rec.
  void AddResult(const TResultsRec& rec);
  // Index of the first finding whose AppName equals text byte for byte; -1 when none.
  int IndexOfAppName(const std::string& text) const;

  int Count() const { return static_cast<int>(items_.size()); }
  const TResultsRec& operator[](int index) const { return items_[index]; }
  // A finding changed in place by the executable look-up (Verification and AppPath only: the
  // name index assumes AppName stays as added).
  TResultsRec& operator[](int index) { return items_[index]; }

  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

private:
  std::vector<TResultsRec> items_;
  std::unordered_map<std::string, int> firstIndexOfName_;
};
