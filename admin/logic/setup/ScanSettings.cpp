// See ScanSettings.h: the settings file's sections and the page's controls, both ways.
#include "admin/logic/setup/ScanSettings.h"

#include "admin/logic/setup/SetupEntries.h"
#include "admin/logic/setup/WholeSectionReader.h"
#include "common/IniFile.h"
#include "common/StringList.h"

namespace setup {
namespace {

// The section's key names are read, not its values: SaveIgnoreList stores each entry as a key with
// an empty value. The box is cleared first, so loading twice gives no duplicates.
void LoadIgnoreList(TIniFile& ini, SortedListBox& list) {
  TStringList names;
  ini.ReadSection(kIgnoreAppsSection, names);
  list.Clear();
  for (const auto& name : names) list.Add(name);
}

void LoadSwitches(TIniFile& ini, ProfileStore& store, const ScanSetupControls& controls) {
  // Each switch is true when its key or the file is missing, so a new settings file starts with
  // all three boxes checked.
  controls.UseIgnoreCB.SetChecked(ini.ReadBool(kSwitchesSection, "UseIgnoreList", true));
  controls.ScanForExeCB.SetChecked(ini.ReadBool(kSwitchesSection, "SearchForExe", true));
  controls.StealthModeCB.SetChecked(ini.ReadBool(kSwitchesSection, "StealthMode", true));
  // Distribution is read through the profile store by file name, not through ini; a missing key
  // gives an empty box.
  controls.DistributionEB.SetText(
      ReadWholeValue(store, ini.FileName(), kSwitchesSection, "Distribution", ""));
}

void LoadExeNames(TIniFile& ini, ProfileStore& store, SortedListBox& list) {
  TStringList lines;
  // Lines come from kExeNamesReadSection, while saving writes kExeNamesWriteSection. Unlike
  // LoadIgnoreList, the box is not cleared first, so entries already in ExeNamesLB stay beside the
  // loaded lines.
  ReadWholeSectionValues(ini, store, kExeNamesReadSection, lines);
  for (const auto& line : lines) list.Add(line);
}

void SaveIgnoreList(TIniFile& ini, const SortedListBox& list) {
  // The section is erased and written again, so an entry removed from the box also leaves the
  // file; the entries are written in the box's order.
  ini.EraseSection(kIgnoreAppsSection);
  const int count = list.Count();
  for (int i = 0; i < count; ++i) ini.WriteString(kIgnoreAppsSection, list.Item(i), "");
}

void SaveSwitches(TIniFile& ini, const ScanSetupControls& controls) {
  // The section is rebuilt from the four controls alone, so any other key it held is dropped.
  ini.EraseSection(kSwitchesSection);
  ini.WriteBool(kSwitchesSection, "UseIgnoreList", controls.UseIgnoreCB.Checked());
  ini.WriteBool(kSwitchesSection, "SearchForExe", controls.ScanForExeCB.Checked());
  ini.WriteBool(kSwitchesSection, "StealthMode", controls.StealthModeCB.Checked());
  ini.WriteString(kSwitchesSection, "Distribution", controls.DistributionEB.Text());
}

void SaveExeNames(TIniFile& ini, const SortedListBox& list) {
  ini.EraseSection(kExeNamesWriteSection);
  const int count = list.Count();
  for (int i = 0; i < count; ++i) {
    // SplitExeNamesEntry splits each line of the box into the key and the value that are written.
    const auto line = SplitExeNamesEntry(list.Item(i));
    ini.WriteString(kExeNamesWriteSection, line.key, line.value);
  }
}

// The message refusing the list's first entry that the settings file can't hold; nullptr when
// every entry fits.
const char* FirstRefusal(const SortedListBox& list, const char* (*refusal)(const std::string&)) {
  // The loop stops at the first refused entry in list order; an empty list gives nullptr.
  const int count = list.Count();
  for (int i = 0; i < count; ++i)
    if (const char* message = refusal(list.Item(i))) return message;
  return nullptr;
}

}  // namespace

// For example, a base directory C:\Admin gives C:\Admin\VELTRASK.INI.
std::string SettingsFilePath(const std::string& baseDir) { return baseDir + "\\VELTRASK.INI"; }

std::string SettingsFormCreate(FileSystem& fileSystem, ProfileStore& store,
                               const ScanSetupControls& controls, ChangeFlags& flags) {
  // The current directory at this moment becomes the base directory. It is used for loading here
  // and is returned for the save on close.
  const std::string baseDir = fileSystem.GetCurrentDir();
  LoadScanSettings(store, baseDir, controls, flags);
  return baseDir;
}

void LoadScanSettings(ProfileStore& store, const std::string& baseDir,
                      const ScanSetupControls& controls, ChangeFlags& flags) {
  TIniFile ini(store, SettingsFilePath(baseDir));
  LoadIgnoreList(ini, controls.IgnoreLB);
  LoadSwitches(ini, store, controls);
  LoadExeNames(ini, store, controls.ExeNamesLB);
  flags = ChangeFlags{};  // last: the boxes' and the tag's events above have set a flag
}

bool SettingsFormClose(ProfileStore& store, const std::string& baseDir,
                       const ScanSetupControls& controls, const ChangeFlags& flags,
                       const ShowErrorFn& showError) {
  TIniFile ini(store, SettingsFilePath(baseDir));
  // A flagged section with something the file can't hold is refused as a whole and left as the
  // file holds it: the rest of it would be written, that entry lost.
  const char* ignoreRefusal =
      flags.IgnoreChanged ? FirstRefusal(controls.IgnoreLB, IgnoreEntryLengthRefusal) : nullptr;
  // Only a flagged section is checked, so a too-long value that already stands in an unflagged
  // section raises no refusal and is not rewritten.
  const char* switchesRefusal =
      flags.SwitchesChanged && !DistributionFits(controls.DistributionEB.Text())
          ? kDistributionTooLong
          : nullptr;
  const char* exeNamesRefusal =
      flags.ExeNamesChanged ? FirstRefusal(controls.ExeNamesLB, ExeNamesEntryLengthRefusal)
                            : nullptr;
  // Each section is written on its own, so a refusal in one does not stop the others from being
  // saved.
  if (flags.IgnoreChanged && !ignoreRefusal) SaveIgnoreList(ini, controls.IgnoreLB);
  if (flags.SwitchesChanged && !switchesRefusal) SaveSwitches(ini, controls);
  if (flags.ExeNamesChanged && !exeNamesRefusal) SaveExeNames(ini, controls.ExeNamesLB);

  bool allWritten = true;
  // Refusals are shown only after all writing, in the order ignore list, switches, exe names, one
  // box each; two refused sections give two boxes and a false result.
  for (const char* refusal : {ignoreRefusal, switchesRefusal, exeNamesRefusal}) {
    if (!refusal) continue;
    showError(refusal, kErrorCaption);
    allWritten = false;
  }
  // The result is true when nothing was refused, and also when no flag was set and nothing was
  // written.
  return allWritten;
}

}  // namespace setup
