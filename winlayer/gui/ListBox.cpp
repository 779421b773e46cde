// ListBox: a LBS_SORT list box; its window decides the place of a new entry and the mirror
// follows it.
#include "winlayer/gui/ListBox.h"

#include "ports/Exceptions.h"

// The index is checked against the mirror, which always holds as many entries as the window.
const std::string& TListBoxItems::operator[](int index) const {
  if (index < 0 || index >= Count())
    throw EStringListError("List index out of bounds (" + std::to_string(index) + ")");
  return lines_[static_cast<size_t>(index)];
}

// With LBS_SORT the window chooses the position and returns it. The mirror inserts at that same
// index, so both keep one order: with "apple" and "Cherry" listed, "banana" comes back as 1 and
// goes between them.
int TListBoxItems::Add(const std::string& line) {
  const LRESULT index =
      SendMessageA(owner_.Handle(), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
  // Any index outside 0..Count() could not be inserted into the mirror, so it counts as a refusal.
  // The mirror is left unchanged when this throws.
  if (index == LB_ERR || index == LB_ERRSPACE || index < 0 || index > Count())
    throw EStringListError("Unable to insert a line");
  lines_.insert(lines_.begin() + index, line);
  return static_cast<int>(index);
}

// The bounds check comes before the message, so an out-of-range index changes neither the window
// nor the mirror.
void TListBoxItems::Delete(int index) {
  if (index < 0 || index >= Count())
    throw EStringListError("List index out of bounds (" + std::to_string(index) + ")");
  SendMessageA(owner_.Handle(), LB_DELETESTRING, static_cast<WPARAM>(index), 0);
  lines_.erase(lines_.begin() + index);
}

void TListBoxItems::Clear() {
  SendMessageA(owner_.Handle(), LB_RESETCONTENT, 0, 0);
  lines_.clear();
}

// LBS_NOINTEGRALHEIGHT keeps the control at exactly its bounds instead of rounding it to whole
// entries.
TListBox::TListBox(TWinControl& parent, const TBounds& bounds, int itemHeight)
    : TControl(&parent, bounds, ""), items_(*this) {
  CreateChildWindow("LISTBOX",
                    WS_TABSTOP | WS_VSCROLL | LBS_SORT | LBS_NOTIFY | LBS_HASSTRINGS |
                        LBS_NOINTEGRALHEIGHT,
                    WS_EX_CLIENTEDGE);
  SendMessageA(Handle(), LB_SETITEMHEIGHT, 0, itemHeight);
}

int TListBox::ItemIndex() const {
  const LRESULT index = SendMessageA(Handle(), LB_GETCURSEL, 0, 0);
  // LB_ERR, the answer when nothing is selected, becomes -1.
  return index == LB_ERR ? -1 : static_cast<int>(index);
}

void TListBox::SetItemIndex(int index) {
  // An index of -1 clears the selection.
  SendMessageA(Handle(), LB_SETCURSEL, static_cast<WPARAM>(index), 0);
}
