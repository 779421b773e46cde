// The Scan Setup logic's view of the page's controls (list boxes, check boxes, edits) over the
// toolkit's controls. Each adapter refers to its control; it owns nothing.
#pragma once

#include "admin/logic/setup/SetupControls.h"
#include "winlayer/gui/CheckBox.h"
#include "winlayer/gui/Edit.h"
#include "winlayer/gui/ListBox.h"

class ListBoxAdapter : public setup::SortedListBox {
public:
  explicit ListBoxAdapter(TListBox& box) : box_(box) {}
  void Add(const std::string& entry) override { box_.Items().Add(entry); }
  int ItemIndex() const override { return box_.ItemIndex(); }
  void Delete(int index) override { box_.Items().Delete(index); }
  int Count() const override { return box_.Items().Count(); }
  std::string Item(int index) const override { return box_.Items()[index]; }
  void Clear() override { box_.Items().Clear(); }

private:
  TListBox& box_;
};

class CheckBoxAdapter : public setup::CheckBox {
public:
  explicit CheckBoxAdapter(TCheckBox& box) : box_(box) {}
  bool Checked() const override { return box_.Checked(); }
  void SetChecked(bool checked) override { box_.SetChecked(checked); }

private:
  TCheckBox& box_;
};

class EditAdapter : public setup::EditBox {
public:
  explicit EditAdapter(TEdit& edit) : edit_(edit) {}
  std::string Text() const override { return edit_.Text(); }
  void SetText(const std::string& text) override { edit_.SetText(text); }

private:
  TEdit& edit_;
};
