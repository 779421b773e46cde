// A sorted list box with single selection: entries take their place in alphabetical order
// without regard to case, equal entries stand side by side. The entries are mirrored in the
// object in the window's order.
#pragma once

#include <string>
#include <vector>

#include "winlayer/gui/Control.h"

class TListBox;

// The entries of a list box, as the class library's string list of a list box offers them.
class TListBoxItems {
public:
  explicit TListBoxItems(TListBox& owner) : owner_(owner) {}
  int Count() const { return static_cast<int>(lines_.size()); }
  const std::string& operator[](int index) const;
  // Adds at the sorted place and returns the index; raises EStringListError
  // "Unable to insert a line" when the list box refuses the entry.
  int Add(const std::string& line);
  void Delete(int index);
  void Clear();
  auto begin() const { return lines_.begin(); }
  auto end() const { return lines_.end(); }

private:
  TListBox& owner_;
  std::vector<std::string> lines_;
};

class TListBox : public TControl {
public:
  TListBox(TWinControl& parent, const TBounds& bounds, int itemHeight = 16);

  TListBoxItems& Items() { return items_; }
  const TListBoxItems& Items() const { return items_; }
  // The selected entry's index, -1 when none.
  int ItemIndex() const;
  void SetItemIndex(int index);

private:
  TListBoxItems items_;
};
