#include "scanner/logic/SplashForm.h"

#include <utility>

#include "common/AnsiText.h"
#include "scanner/logic/MarkerFile.h"

std::string BaseDir;

namespace {

// Runs a clean-up when its scope ends, on a normal exit and when a failure passes through.
template <typename CleanUp>
class Guarded {
public:
  explicit Guarded(CleanUp cleanUp) : cleanUp_(std::move(cleanUp)) {}
  ~Guarded() { cleanUp_(); }
  Guarded(const Guarded&) = delete;
  Guarded& operator=(const Guarded&) = delete;

private:
  CleanUp cleanUp_;
};

}  // namespace

TSplashForm::TSplashForm(ScanEnvironment env) : env_(env) {}

TSplashForm::~TSplashForm() = default;

void TSplashForm::SetStatus(const std::string& text) { env_.Window.SetStatus(text); }

void TSplashForm::ScanSoftware() {
  if (!ReadSettings()) return;
  ResultsList = std::make_unique<TResultsList>();
  Reg = env_.Registry.Create();
  MachineName = "Unknown";
  SetStatus("Scanning Registry");
  ScanUnderCleanUps();
  // The tag counts as done only now that its results file is whole.
  if (!ScanSwitches.Distribution.empty()) MarkTag(env_.Files, ScanSwitches.Distribution);
}

// The switches, the window, the marker test and the two lists. False when the marker shows
// that this computer was already scanned for the distribution tag. The settings file object is
// freed in any case, also when the marker step fails.
bool TSplashForm::ReadSettings() {
  IniFile = std::make_unique<TIniFile>(env_.Profiles, BaseDir + "\\veltrask.ini");
  Guarded freeIniFile([this] { IniFile.reset(); });
  ScanSwitches = ReadSwitches();
  if (ScanSwitches.StealthMode)
    env_.Window.Hide();
  else
    env_.Window.Show();
  if (!ScanSwitches.Distribution.empty() && MarkerHoldsTag(env_.Files, ScanSwitches.Distribution))
    return false;
  IgnoreList = std::make_unique<TStringList>();
  ExeNames = std::make_unique<TStringList>();
  LoadLists();
  return true;
}

TSwitchRec TSplashForm::ReadSwitches() {
  TSwitchRec switches;
  switches.UseIgnoreList = IniFile->ReadBool("Switches", "UseIgnoreList", true);
  switches.SearchForExe = IniFile->ReadBool("Switches", "SearchForExe", true);
  switches.StealthMode = IniFile->ReadBool("Switches", "StealthMode", true);
  switches.Distribution = IniFile->ReadString("Switches", "Distribution", "");
  return switches;
}

void TSplashForm::LoadLists() {
  IniFile->ReadSection("Ignore Apps", *IgnoreList);
  IniFile->ReadSectionValues("EXE names", *ExeNames);
  IniFile.reset();
  for (int i = IgnoreList->Count() - 1; i >= 0; --i) (*IgnoreList)[i] = UpperCase((*IgnoreList)[i]);
}

bool TSplashForm::NotIgnored(const std::string& name) const {
  if (!ScanSwitches.UseIgnoreList) return true;
  const std::string upper = UpperCase(name);
  for (int i = IgnoreList->Count() - 1; i >= 0; --i)
    if ((*IgnoreList)[i] == upper) return false;
  return true;
}

// Clean-up A frees the registry object, the EXE names and the findings, in that order, once the
// results file is written or when a failure passes.
void TSplashForm::ScanUnderCleanUps() {
  Guarded cleanUpA([this] {
    Reg.reset();
    ExeNames.reset();
    ResultsList.reset();
  });
  WalkUnderCleanUpB();
  FindExePaths();
  if (ScanSwitches.SearchForExe) SearchFixedDrives();
  WriteResultsFile();
}

// Clean-up B frees the Ignore List: it serves the registry walk alone.
void TSplashForm::WalkUnderCleanUpB() {
  Guarded cleanUpB([this] { IgnoreList.reset(); });
  Reg->SetRootKey(RegistryRoot::LocalMachine);
  ReadComputerName();
  WalkRegistry();
}
