// See ScanSetupHandlers.h: the page's handlers over its control interfaces.
#include "admin/logic/setup/ScanSetupHandlers.h"

#include <utility>

#include "admin/logic/setup/SetupEntries.h"

namespace setup {

// controls_ holds the struct of references, so the handlers act on the window's own controls,
// while flags_ stays a reference to the window's flags.
ScanSetupHandlers::ScanSetupHandlers(const ScanSetupControls& controls, ChangeFlags& flags,
                                     ShowErrorFn showError)
    : controls_(controls), flags_(flags), showError_(std::move(showError)) {}

void ScanSetupHandlers::AddBtnClick() {
  AddEntry(controls_.IgnoreLB,
           IgnoreListEntry(controls_.MakerEB.Text(), controls_.ApplicationEB.Text()),
           flags_.IgnoreChanged);
}

void ScanSetupHandlers::DeleteBtnClick() { DeleteSelected(controls_.IgnoreLB, flags_.IgnoreChanged); }

// The entry is ApplicationEB + "=" + ExeNameEB: "Editor" and "ed.exe" give "Editor=ed.exe".
// ApplicationEB also feeds the Ignore List's Add.
void ScanSetupHandlers::AddExeBtnClick() {
  AddEntry(controls_.ExeNamesLB,
           ExeNamesEntry(controls_.ApplicationEB.Text(), controls_.ExeNameEB.Text()),
           flags_.ExeNamesChanged);
}

void ScanSetupHandlers::DelExeBtnClick() {
  DeleteSelected(controls_.ExeNamesLB, flags_.ExeNamesChanged);
}

void ScanSetupHandlers::UseIgnoreCBClick() { flags_.SwitchesChanged = true; }
void ScanSetupHandlers::ScanForExeCBClick() { flags_.SwitchesChanged = true; }
void ScanSetupHandlers::StealthModeCBClick() { flags_.SwitchesChanged = true; }
void ScanSetupHandlers::DistributionEBChange() { flags_.SwitchesChanged = true; }

// GridIgnoreListEntry, unlike the page's Add, does not refuse an empty maker, so a grid row with
// empty maker and name gives the entry "\".
bool ScanSetupHandlers::AddToIgnoreList(const std::string& appMaker, const std::string& appName) {
  return AddEntry(controls_.IgnoreLB, GridIgnoreListEntry(appMaker, appName), flags_.IgnoreChanged);
}

// This is shared by every add path. A refused result shows its message under kErrorCaption and
// returns false before the list or the flag is touched.
bool ScanSetupHandlers::AddEntry(SortedListBox& list, const EntryResult& result, bool& flag) {
  if (!result.Accepted()) {
    showError_(result.refusal, kErrorCaption);
    return false;
  }
  list.Add(result.entry);  // may raise; the flag then stays as it was
  flag = true;
  return true;
}

// With nothing selected (ItemIndex -1) it returns without setting the flag, so a click with no
// selection never causes a section to be rewritten.
void ScanSetupHandlers::DeleteSelected(SortedListBox& list, bool& flag) {
  const int selected = list.ItemIndex();
  if (selected < 0) return;
  list.Delete(selected);
  flag = true;
}

}  // namespace setup
