#include "common/ResultsList.h"

void TResultsList::AddResult(const TResultsRec& rec) {
  items_.push_back(rec);
  // emplace keeps an earlier index: the first finding of a name wins.
  firstIndexOfName_.emplace(rec.AppName, Count() - 1);
}

int TResultsList::IndexOfAppName(const std::string& text) const {
  auto found = firstIndexOfName_.find(text);
  return found == firstIndexOfName_.end() ? -1 : found->second;
}
