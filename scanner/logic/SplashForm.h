// The scan progress window TSplashForm and the whole state of one scan. ScanSoftware runs the
// complete scan in one call: settings, distribution marker test, Ignore List and EXE names,
// computer name, registry walk, executable look-up, drive search, the results file and, once
// that is whole, the distribution marker. The window itself (its labels and repaints) is
// reached through ScanWindow; the registry, the file system, the profile functions, the ANSI
// code page and the environment variables through the ports in ScanEnvironment. Failures
// propagate out of ScanSoftware after its clean-ups have run.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/IniFile.h"
#include "common/ResultsList.h"
#include "common/StringList.h"
#include "ports/Environment.h"
#include "ports/FileSystem.h"
#include "ports/ProfileStore.h"
#include "ports/Registry.h"
#include "ports/ScanWindow.h"
#include "ports/TextCodec.h"
#include "scanner/logic/SwitchRec.h"

class ExeNameIndex;
class FindingKeySet;

// The base folder: the process's current directory, set once by the start-up routine.
extern std::string BaseDir;

struct ScanEnvironment {
  FileSystem& Files;
  ProfileStore& Profiles;
  RegistryFactory& Registry;
  ScanWindow& Window;
  const TextCodec& Codec;  // the ANSI code page: registry names and App Paths
  const EnvironmentVariables& Environment;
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
  // A sub-key as the walk meets it: its own name (UTF-8), which opens it, and its name in the
  // ANSI code page as Windows converts it, which findings, status texts and the Ignore List take.
  struct KeyName {
    std::string Own;
    std::string Ansi;
  };
  // The walk of one registry view: the finding under construction, and the findings that this
  // view leaves out (those of the 64-bit view, while the 32-bit view is walked).
  struct ViewWalk {
    TResultsRec Finding;
    const FindingKeySet* LeaveOut = nullptr;
  };
  void WalkRegistry();
  void WalkView(RegistryView view, const FindingKeySet* leaveOut);
  void ScanMaker(const KeyName& maker, ViewWalk& walk);
  void ScanApplication(const std::string& makerKey, const KeyName& maker,
                       const KeyName& application, ViewWalk& walk);
  void ScanOfficeVersion(const std::string& versionKey, const std::string& composedName,
                         ViewWalk& walk);
  void AddFinding(const ViewWalk& walk);
  // Opens key; its sub-key names (none when it has none) with the key closed again. Nothing
  // when the key cannot be opened.
  std::optional<std::vector<KeyName>> SubKeyNames(const std::string& key);
  std::string AppPathInView(const std::string& exeNameUtf8, RegistryView view);
  void SearchFolder(const std::string& path, const std::string& utf8Path,
                    const ExeNameIndex& exeFiles);
  std::string FreeResultsFileName(const std::string& folder);
  std::unique_ptr<TStream> CreateResultsFile(const std::string& folder);

  ScanEnvironment env_;
};
