// What the Scan Setup logic needs of the page's controls, as small interfaces that the main
// window implements over its real controls (and the tests over fakes), together with the three
// change flags and the message box callback.
//
// Contract for an implementation over Win32 controls:
// - SortedListBox is a sorted, single-selection list box (LBS_SORT): Add puts the entry at its
//   sorted place (the control's own order, case ignored), also when an equal entry is
//   there; when the control refuses the entry (LB_ERR / LB_ERRSPACE) Add raises
//   EStringListError "Unable to insert a line" and adds nothing.
// - CheckBox::SetChecked and EditBox::SetText change the control as the program would, and
//   therefore raise the control's click or change event when the state or text changes
//   (nothing when it stays the same), just as the operator's own changes do. Those events run
//   the page's handlers (ScanSetupHandlers), which set SwitchesChanged.
// - ShowError shows a modal message box owned by the application with the text and caption
//   given, flags MB_OK: one OK button and no icon; it returns when the operator presses OK.
#pragma once

#include <functional>
#include <string>

namespace setup {

class SortedListBox {
public:
  virtual ~SortedListBox() = default;
  // Inserts entry at its sorted place; raises EStringListError when the control refuses it.
  virtual void Add(const std::string& entry) = 0;
  // The selected entry's index, or -1 when none is selected.
  virtual int ItemIndex() const = 0;
  // Removes the entry at index (0 <= index < Count()); afterwards no entry is selected.
  virtual void Delete(int index) = 0;
  virtual int Count() const = 0;
  virtual std::string Item(int index) const = 0;
  // Removes every entry.
  virtual void Clear() = 0;
};

class CheckBox {
public:
  virtual ~CheckBox() = default;
  virtual bool Checked() const = 0;
  // Fires the box's click event when the state changes.
  virtual void SetChecked(bool checked) = 0;
};

class EditBox {
public:
  virtual ~EditBox() = default;
  // The whole text; empty means a length of 0.
  virtual std::string Text() const = 0;
  // Fires the edit's change event when the text changes.
  virtual void SetText(const std::string& text) = 0;
};

// The Scan Setup page's controls that the logic reads or fills, named as the page declares
// them. The references must outlive every object that holds this struct.
struct ScanSetupControls {
  SortedListBox& IgnoreLB;
  CheckBox& UseIgnoreCB;
  CheckBox& ScanForExeCB;
  CheckBox& StealthModeCB;
  EditBox& DistributionEB;
  SortedListBox& ExeNamesLB;
  EditBox& MakerEB;
  EditBox& ApplicationEB;
  EditBox& ExeNameEB;
};

// The main window's change flags: which settings sections were touched since loading. The
// handlers only ever set them; loading clears them at its end; closing reads them.
struct ChangeFlags {
  bool IgnoreChanged = false;
  bool SwitchesChanged = false;
  bool ExeNamesChanged = false;
};

// Shows a modal message box (text, caption) with one OK button and no icon.
using ShowErrorFn = std::function<void(const std::string& text, const std::string& caption)>;

}  // namespace setup
