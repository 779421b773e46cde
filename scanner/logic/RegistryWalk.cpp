// The computer name and the walk of HKEY_LOCAL_MACHINE\Software: makers, their applications,
// and each application's version keys (the Office branch one level deeper). The walk runs in
// the 64-bit view, then in the 32-bit view, the same in each; the second leaves out what the
// first found (shared keys, an application installed in both forms). Each key is opened by its
// own name, and named in findings, status texts and Ignore List tests by its ANSI form. Every
// key opened is closed again before the walk moves on; nothing is created or written.
#include <optional>
#include <utility>

#include "common/AnsiText.h"
#include "scanner/logic/FileNameCharacters.h"
#include "scanner/logic/FindingKeySet.h"
#include "scanner/logic/SplashForm.h"
#include "scanner/logic/VersionKeyName.h"

namespace {

const std::string kComputerNameKey = "\\SYSTEM\\CurrentControlSet\\Control\\ComputerName\\ComputerName";
const std::string kOfficeName = "Microsoft\\Office";

// The registry's own node of the 32-bit view, as the 64-bit view shows it below Software and
// below Software\Classes: walked as that view, never as a maker or an application.
bool IsViewNode(const std::string& name) { return UpperCase(name) == "WOW6432NODE"; }

}  // namespace

void TSplashForm::ReadComputerName() {
  // Whether the key opened is not examined: without a current key the read gives "".
  Reg->OpenKey(kComputerNameKey);
  MachineName = Reg->ReadString("ComputerName");
  Reg->CloseKey();
  // A name that no file can bear is no computer's name (Windows gives none such): it takes the
  // road of a missing one rather than lead the results file elsewhere.
  if (MachineName.empty() || !HoldsOnlyFileNameCharacters(MachineName)) MachineName = "Unknown";
}

std::optional<std::vector<TSplashForm::KeyName>> TSplashForm::SubKeyNames(const std::string& key) {
  if (!Reg->OpenKey(key)) return std::nullopt;
  std::vector<std::string> own;
  if (Reg->HasSubKeys()) Reg->GetKeyNames(own);
  Reg->CloseKey();
  std::vector<KeyName> names;
  names.reserve(own.size());
  for (auto& name : own) {
    std::string ansi = env_.Codec.Utf8ToAnsi(name);
    names.push_back({std::move(name), std::move(ansi)});
  }
  return names;
}

void TSplashForm::WalkRegistry() {
  const int first = ResultsList->Count();
  WalkView(RegistryView::Bits64, nullptr);
  FindingKeySet foundIn64BitView;
  for (int i = first; i < ResultsList->Count(); ++i) foundIn64BitView.Insert((*ResultsList)[i]);
  WalkView(RegistryView::Bits32, &foundIn64BitView);
}

void TSplashForm::WalkView(RegistryView view, const FindingKeySet* leaveOut) {
  Reg->SetView(view);
  const auto makers = SubKeyNames("\\Software");
  if (!makers) return;
  // One finding under construction: every registry finding starts unverified and without path.
  ViewWalk walk{{}, leaveOut};
  walk.Finding.Verification = kExeLocationUnknown;
  walk.Finding.AppPath = "";
  for (const auto& maker : *makers) {
    if (IsViewNode(maker.Own) || !NotIgnored(maker.Ansi)) continue;
    SetStatus("Scanning " + maker.Ansi);
    ScanMaker(maker, walk);
  }
}

void TSplashForm::AddFinding(const ViewWalk& walk) {
  if (!walk.LeaveOut || !walk.LeaveOut->Contains(walk.Finding))
    ResultsList->AddResult(walk.Finding);
}

void TSplashForm::ScanMaker(const KeyName& maker, ViewWalk& walk) {
  const std::string makerKey = "\\Software\\" + maker.Own;
  walk.Finding.AppMaker = maker.Ansi;
  const auto applications = SubKeyNames(makerKey);
  if (!applications) return;
  for (const auto& application : *applications)
    if (!IsViewNode(application.Own)) ScanApplication(makerKey, maker, application, walk);
}

void TSplashForm::ScanApplication(const std::string& makerKey, const KeyName& maker,
                                  const KeyName& application, ViewWalk& walk) {
  const std::string composedName = maker.Ansi + "\\" + application.Ansi;
  if (!NotIgnored(composedName)) return;
  walk.Finding.AppName = application.Ansi;
  const std::string applicationKey = makerKey + "\\" + application.Own;
  const auto subKeys = SubKeyNames(applicationKey);
  if (!subKeys) return;

  bool found = false;
  for (const auto& subKey : *subKeys) {
    if (!IsVersionKeyName(subKey.Ansi)) continue;
    found = true;
    walk.Finding.Version = subKey.Ansi;
    if (composedName == kOfficeName)
      ScanOfficeVersion(applicationKey + "\\" + subKey.Own, composedName, walk);
    else
      AddFinding(walk);
  }
  if (!found) {
    walk.Finding.Version = "";
    AddFinding(walk);
  }
}

// Office keeps its products one level below each version key: one finding per product,
// named "Office\" + product, with that version.
void TSplashForm::ScanOfficeVersion(const std::string& versionKey, const std::string& composedName,
                                    ViewWalk& walk) {
  const auto products = SubKeyNames(versionKey);
  if (!products) return;
  for (const auto& product : *products) {
    walk.Finding.AppName = "Office\\" + product.Ansi;
    if (NotIgnored(composedName + "\\" + product.Ansi)) AddFinding(walk);
  }
}
