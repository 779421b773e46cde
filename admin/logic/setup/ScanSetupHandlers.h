// The Scan Setup page's handlers, without the window: the main window builds one of these over
// its controls and its change flags and calls the method of the same name from each event
// handler of its own:
//
//   AddBtn click        -> AddBtnClick        ExeNames Add click   -> AddExeBtnClick
//   DeleteBtn click     -> DeleteBtnClick     DelExeBtn click      -> DelExeBtnClick
//   UseIgnoreCB click   -> UseIgnoreCBClick   ScanForExeCB click   -> ScanForExeCBClick
//   StealthModeCB click -> StealthModeCBClick DistributionEB change -> DistributionEBChange
//   grid "Add to Ignore List" and "Ignore and Del All" -> AddToIgnoreList(maker, application)
//
// The handlers only ever set flags, never clear them. A refused input shows one "ERROR" box
// and changes nothing. An exception from a list box's Add (EStringListError "Unable to insert
// a line") passes through to the application's error box; the flag is then not set.
#pragma once

#include <string>

#include "admin/logic/setup/SetupControls.h"
#include "admin/logic/setup/SetupEntries.h"

namespace setup {

class ScanSetupHandlers {
public:
  // controls and flags are referenced, not copied; they must outlive this object.
  ScanSetupHandlers(const ScanSetupControls& controls, ChangeFlags& flags, ShowErrorFn showError);

  // New Ignore List entry from MakerEB and ApplicationEB; sets IgnoreChanged.
  void AddBtnClick();
  // Deletes IgnoreLB's selected entry, if any, and then sets IgnoreChanged.
  void DeleteBtnClick();
  // New EXE names entry from ApplicationEB and ExeNameEB; sets ExeNamesChanged.
  void AddExeBtnClick();
  // Deletes ExeNamesLB's selected entry, if any, and then sets ExeNamesChanged.
  void DelExeBtnClick();

  // Each sets SwitchesChanged and nothing else.
  void UseIgnoreCBClick();
  void ScanForExeCBClick();
  void StealthModeCBClick();
  void DistributionEBChange();

  // Adds appMaker + "\" + appName (the results grid's current row) to IgnoreLB and sets
  // IgnoreChanged. The values are not trimmed or tested for emptiness; an entry that the
  // settings file could not give back is refused with an "ERROR" box (see SetupEntries.h).
  // Returns whether the entry was added, so that a command built on it can end at a refusal.
  bool AddToIgnoreList(const std::string& appMaker, const std::string& appName);

private:
  bool AddEntry(SortedListBox& list, const EntryResult& result, bool& flag);
  void DeleteSelected(SortedListBox& list, bool& flag);

  ScanSetupControls controls_;
  ChangeFlags& flags_;
  ShowErrorFn showError_;
};

}  // namespace setup
