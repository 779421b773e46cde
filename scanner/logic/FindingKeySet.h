// The (AppMaker, AppName, Version) of findings, byte for byte, in a hash set: whether the walk
// of one registry view has made a finding already, at a constant cost per finding.
#pragma once

#include <string>
#include <unordered_set>

#include "common/ResultsRec.h"

class FindingKeySet {
public:
  void Insert(const TResultsRec& finding) { keys_.insert(KeyOf(finding)); }
  bool Contains(const TResultsRec& finding) const { return keys_.count(KeyOf(finding)) != 0; }

private:
  // The three texts, each after its length, so that no two triples make the same key.
  static std::string KeyOf(const TResultsRec& finding) {
    std::string key;
    for (const std::string* text : {&finding.AppMaker, &finding.AppName, &finding.Version})
      key += std::to_string(text->size()) + ':' + *text;
    return key;
  }

  std::unordered_set<std::string> keys_;
};
