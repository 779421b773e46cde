// The stored names whose earlier rows one merge has removed already. Names that agree in the
// column's 16 characters are one stored name, so several files of one merge can share it; only
// the first of them removes its rows, and every one of them adds its own.
//
// A name counts as removed once its removal has run in the open file (also when the removal
// failed: removing again would take the rows this merge added). The counts follow the
// transactions: a file that is undone (its removal and rows rolled back together) forgets its
// name, since the earlier rows are back; a file merged whole hands its name to the open batch,
// which keeps it when committed and forgets it when rolled back. A forgotten name's next file
// removes its rows again.
//
// The names are kept as the removal's WHERE compares them: the UTF-8 text that is bound, byte
// for byte (UserName has the binary collation, so "=" is exact and case-sensitive).
#pragma once

#include <optional>
#include <string>
#include <unordered_set>

class RemovedNames {
public:
  // Counts the name as removed in the open file; false when it counted already.
  bool Add(const std::string& boundName) {
    if (committed_.count(boundName) != 0 || inBatch_.count(boundName) != 0 ||
        inFile_ == boundName)
      return false;
    inFile_ = boundName;
    return true;
  }
  void FileMerged() {
    if (inFile_) inBatch_.insert(*inFile_);
    inFile_.reset();
  }
  void FileUndone() { inFile_.reset(); }
  void BatchCommitted() {
    committed_.merge(inBatch_);
    inBatch_.clear();
  }
  void BatchRolledBack() {
    inFile_.reset();
    inBatch_.clear();
  }

private:
  std::unordered_set<std::string> committed_;
  std::unordered_set<std::string> inBatch_;
  std::optional<std::string> inFile_;
};
