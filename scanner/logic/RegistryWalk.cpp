// The computer name and the walk of HKEY_LOCAL_MACHINE\Software: makers, their applications,
// and each application's version keys (the Office branch one level deeper). Every key opened
// is closed again before the walk moves on; nothing is created or written.
#include "scanner/logic/FileNameCharacters.h"
#include "scanner/logic/SplashForm.h"
#include "scanner/logic/VersionKeyName.h"

namespace {

const std::string kComputerNameKey = "\\SYSTEM\\CurrentControlSet\\Control\\ComputerName\\ComputerName";
const std::string kOfficeName = "Microsoft\\Office";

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

bool TSplashForm::ReadSubKeyNames(const std::string& key, std::vector<std::string>& names) {
  if (!Reg->OpenKey(key)) return false;
  const bool hasSubKeys = Reg->HasSubKeys();
  if (hasSubKeys) Reg->GetKeyNames(names);
  Reg->CloseKey();
  return hasSubKeys;
}

void TSplashForm::WalkRegistry() {
  std::vector<std::string> makers;
  if (!ReadSubKeyNames("\\Software", makers)) return;
  // One finding under construction: every registry finding starts unverified and without path.
  TResultsRec finding;
  finding.Verification = kExeLocationUnknown;
  finding.AppPath = "";
  for (const auto& maker : makers) {
    if (!NotIgnored(maker)) continue;
    SetStatus("Scanning " + maker);
    ScanMaker(maker, finding);
  }
}

void TSplashForm::ScanMaker(const std::string& maker, TResultsRec& finding) {
  const std::string makerKey = "\\Software\\" + maker;
  finding.AppMaker = maker;
  std::vector<std::string> applications;
  if (!ReadSubKeyNames(makerKey, applications)) return;
  for (const auto& application : applications) ScanApplication(makerKey, maker, application, finding);
}

void TSplashForm::ScanApplication(const std::string& makerKey, const std::string& maker,
                                  const std::string& application, TResultsRec& finding) {
  const std::string composedName = maker + "\\" + application;
  if (!NotIgnored(composedName)) return;
  finding.AppName = application;
  const std::string applicationKey = makerKey + "\\" + application;
  if (!Reg->OpenKey(applicationKey)) return;
  std::vector<std::string> subKeys;
  if (Reg->HasSubKeys()) Reg->GetKeyNames(subKeys);
  Reg->CloseKey();

  bool found = false;
  for (const auto& subKey : subKeys) {
    if (!IsVersionKeyName(subKey)) continue;
    found = true;
    finding.Version = subKey;
    if (composedName == kOfficeName)
      ScanOfficeVersion(applicationKey, composedName, finding);
    else
      ResultsList->AddResult(finding);
  }
  if (!found) {
    finding.Version = "";
    ResultsList->AddResult(finding);
  }
}

// Office keeps its products one level below each version key: one finding per product,
// named "Office\" + product, with that version.
void TSplashForm::ScanOfficeVersion(const std::string& applicationKey,
                                    const std::string& composedName, TResultsRec& finding) {
  std::vector<std::string> products;
  if (!ReadSubKeyNames(applicationKey + "\\" + finding.Version, products)) return;
  for (const auto& product : products) {
    finding.AppName = "Office\\" + product;
    if (NotIgnored(composedName + "\\" + product)) ResultsList->AddResult(finding);
  }
}
