// The stored names whose earlier rows one merge has removed already. Names that agree in the
// column's 16 characters are one stored name, so several files of one merge can share it; only
// the first of them removes its rows, and every one of them adds its own.
//
// A name counts as removed once its removal has run in the open batch (also when the removal
// failed: removing again would take the rows this merge added). It stays counted when the
// batch is committed and is forgotten when the batch is rolled back: the earlier rows are then
// back, and the next file of that name removes them again.
//
// The names are kept as the removal's WHERE compares them: the UTF-8 text that is bound, byte
// for byte (UserName has the binary collation, so "=" is exact and case-sensitive).
#pragma once

#include <string>
#include <unordered_set>

class RemovedNames {
public:
  // Counts the name as removed in the open batch; false when it counted already.
  bool Add(const std::string& boundName) {
    if (committed_.count(boundName) != 0) return false;
    return inBatch_.insert(boundName).second;
  }
  void BatchCommitted() {
    committed_.merge(inBatch_);
    inBatch_.clear();
  }
  void BatchRolledBack() { inBatch_.clear(); }

private:
  std::unordered_set<std::string> committed_;
  std::unordered_set<std::string> inBatch_;
};
