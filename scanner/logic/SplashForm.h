// The scan progress window TSplashForm and the whole state of one scan. ScanSoftware runs the
// complete scan in one call: settings, distribution marker test, Ignore List and EXE names,
// computer name, registry walk, executable look-up, drive search, the results file and, once
// that is whole, the distribution marker. The window itself (its labels and repaints) is
// reached through ScanWindow; the registry, the file system and the profile functions through
// the ports in ScanEnvironment. Failures propagate out of ScanSoftware after its clean-ups
// have run.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "common/IniFile.h"
#include "common/ResultsList.h"
#include "common/StringList.h"
#include "ports/FileSystem.h"
#include "ports/ProfileStore.h"
#include "ports/Registry.h"
#include "ports/ScanWindow.h"
#include "scanner/logic/SwitchRec.h"

class ExeNameIndex;

// The base folder: the process's current directory, set once by the start-up routine.
extern std::string BaseDir;

struct ScanEnvironment {
  FileSystem& Files;
  ProfileStore& Profiles;
  RegistryFactory& Registry;
  ScanWindow& Window;
};

class TSplashForm {
public:
  explicit TSplashForm(ScanEnvironment env);
  ~TSplashForm();
  TSplashForm(const TSplashForm&) = delete;
  TSplashForm& operator=(const TSplashForm&) = delete;

  // One complete scan.
  void ScanSoftware();

  // Section "Switches" of IniFile, which must be open.
  TSwitchRec ReadSwitches();
  // False when UseIgnoreList is on and IgnoreList holds name after upper-casing.
  bool NotIgnored(const std::string& name) const;
  // Fills in Verification and AppPath of the registry findings from their App Paths entries.
  void FindExePaths();
  // Adds a finding for every executable on the fixed drives C to Z.
  void SearchFixedDrives();
  // Writes ResultsList into <MachineName>.zvd in the results folder. Raises EWriteError when
  // the file cannot be written whole, and then leaves no file under that name.
  void WriteResultsFile();

  // The scan's state, in the window's declaration order. Each object lives only for its part of
  // the scan; outside it the pointer is empty.
  std::unique_ptr<RegistryReader> Reg;
  std::string MachineName;
  std::unique_ptr<TIniFile> IniFile;
  TSwitchRec ScanSwitches;
  std::unique_ptr<TStringList> IgnoreList;
  std::unique_ptr<TResultsList> ResultsList;
  std::unique_ptr<TStringList> ExeNames;

private:
  void SetStatus(const std::string& text);
  bool ReadSettings();
  void LoadLists();
  void ScanUnderCleanUps();
  void WalkUnderCleanUpB();
  void ReadComputerName();
  void WalkRegistry();
  void ScanMaker(const std::string& maker, TResultsRec& finding);
  void ScanApplication(const std::string& makerKey, const std::string& maker,
                       const std::string& application, TResultsRec& finding);
  void ScanOfficeVersion(const std::string& applicationKey, const std::string& composedName,
                         TResultsRec& finding);
  // Opens key; true with its sub-key names read and the key closed again. False (key closed
  // when it opened) when it cannot be opened or has no sub-keys.
  bool ReadSubKeyNames(const std::string& key, std::vector<std::string>& names);
  void SearchFolder(const std::string& path, const std::string& utf8Path,
                    const ExeNameIndex& exeFiles);
  std::string FreeResultsFileName(const std::string& folder);
  std::unique_ptr<TStream> CreateResultsFile(const std::string& folder);

  ScanEnvironment env_;
};
