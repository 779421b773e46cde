// Recorders for what the grid commands hand to the Scan Setup page and the clipboard.
#pragma once

#include <string>
#include <vector>

#include "admin/logic/results/CommandPorts.h"

class Entries : public IgnoreList {
public:
  void Add(const std::string& entry) override { entries.push_back(entry); }
  std::vector<std::string> entries;
};

class Clipboard : public ClipboardText {
public:
  void SetText(const std::string& t) override { text = t; }
  std::string text = "earlier";
};
