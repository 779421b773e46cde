// A progress window that records what the scan does to it, in order.
#pragma once

#include <string>
#include <vector>

#include "ports/ScanWindow.h"

class RecordingScanWindow : public ScanWindow {
public:
  void Show() override { Events.push_back("Show"); }
  void Hide() override { Events.push_back("Hide"); }
  void SetStatus(const std::string& text) override { Events.push_back("Status " + text); }

  std::vector<std::string> Events;
};
