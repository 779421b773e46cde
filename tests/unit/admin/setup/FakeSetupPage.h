// The Scan Setup page without a window, for the tests: list, check and edit boxes that behave
// as the real controls do (sorted insertion, single selection, events fired also by the
// program's own changes), wired to ScanSetupHandlers the way the main window wires them, and a
// record of the "ERROR" boxes shown.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "admin/logic/setup/ScanSetupHandlers.h"
#include "admin/logic/setup/SetupControls.h"
#include "tests/unit/admin/setup/SortedListOrder.h"
#include "ports/Exceptions.h"

class FakeListBox : public setup::SortedListBox {
public:
  void Add(const std::string& entry) override {
    if (refuseAdds) throw EStringListError("Unable to insert a line");
    items.insert(items.begin() + setup::SortedInsertIndex(items, entry), entry);
  }
  int ItemIndex() const override { return selected; }
  void Delete(int index) override {
    items.erase(items.begin() + index);
    selected = -1;
  }
  int Count() const override { return static_cast<int>(items.size()); }
  std::string Item(int index) const override { return items.at(static_cast<size_t>(index)); }
  void Clear() override {
    items.clear();
    selected = -1;
  }
  // The operator clicks the entry with this text.
  void Select(const std::string& text) {
    for (size_t i = 0; i < items.size(); ++i)
      if (items[i] == text) selected = static_cast<int>(i);
  }

  std::vector<std::string> items;
  int selected = -1;
  bool refuseAdds = false;
};

class FakeCheckBox : public setup::CheckBox {
public:
  bool Checked() const override { return checked; }
  void SetChecked(bool value) override {
    if (value == checked) return;
    checked = value;
    if (onClick) onClick();
  }
  bool checked = true;  // ticked at design
  std::function<void()> onClick;
};

class FakeEdit : public setup::EditBox {
public:
  std::string Text() const override { return text; }
  void SetText(const std::string& value) override {
    if (value == text) return;
    text = value;
    if (onChange) onChange();
  }
  std::string text;
  std::function<void()> onChange;
};

struct ShownBox {
  std::string text;
  std::string caption;
  friend bool operator==(const ShownBox&, const ShownBox&) = default;
};

struct FakeSetupPage {
  FakeSetupPage() {
    UseIgnoreCB.onClick = [this] { handlers.UseIgnoreCBClick(); };
    ScanForExeCB.onClick = [this] { handlers.ScanForExeCBClick(); };
    StealthModeCB.onClick = [this] { handlers.StealthModeCBClick(); };
    DistributionEB.onChange = [this] { handlers.DistributionEBChange(); };
  }
  FakeSetupPage(const FakeSetupPage&) = delete;
  FakeSetupPage& operator=(const FakeSetupPage&) = delete;

  FakeListBox IgnoreLB, ExeNamesLB;
  FakeCheckBox UseIgnoreCB, ScanForExeCB, StealthModeCB;
  FakeEdit DistributionEB, MakerEB, ApplicationEB, ExeNameEB;
  setup::ScanSetupControls controls{IgnoreLB,      UseIgnoreCB, ScanForExeCB,
                                    StealthModeCB, DistributionEB, ExeNamesLB,
                                    MakerEB,       ApplicationEB, ExeNameEB};
  setup::ChangeFlags flags;
  std::vector<ShownBox> boxes;
  setup::ScanSetupHandlers handlers{
      controls, flags,
      [this](const std::string& text, const std::string& caption) {
        boxes.push_back({text, caption});
      }};
};
