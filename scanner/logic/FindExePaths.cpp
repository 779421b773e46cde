// The executable look-up through the App Paths entries, read as Windows reads them: the 64-bit
// view's entry first and, when it names no existing file, the 32-bit view's; a value enclosed
// in quotation marks without them, and a REG_EXPAND_SZ value with its environment references
// expanded as a program of that view would see them. The key is opened by the executable's
// name as the settings give it (ANSI); the path is read, expanded and tested in UTF-8, so that
// a folder named in any script is found, and AppPath receives its ANSI form.
#include "scanner/logic/EnvironmentReferences.h"
#include "scanner/logic/ExeNameIndex.h"
#include "scanner/logic/SplashForm.h"

namespace {

const std::string kAppPathsKey = "\\Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\";

std::string WithoutEnclosingQuotes(const std::string& text) {
  if (text.size() >= 2 && text.front() == '"' && text.back() == '"')
    return text.substr(1, text.size() - 2);
  return text;
}

}  // namespace

// The path that the App Paths entry of one view gives, in UTF-8: empty when the key is missing
// or cannot be opened, or has no default value.
std::string TSplashForm::AppPathInView(const std::string& exeNameUtf8, RegistryView view) {
  Reg->SetView(view);
  const bool opened = Reg->OpenKey(kAppPathsKey + exeNameUtf8);
  const RegistryString value = opened ? Reg->ReadStringUtf8("") : RegistryString{};
  Reg->CloseKey();
  const std::string path = WithoutEnclosingQuotes(value.Utf8);
  return value.Expandable ? ExpandEnvironmentReferences(path, view, env_.Environment) : path;
}

void TSplashForm::FindExePaths() {
  SetStatus("Retrieving EXE names");
  const ExeNameIndex exeNames(*ExeNames);
  for (int i = 0; i < ResultsList->Count(); ++i) {
    TResultsRec& finding = (*ResultsList)[i];
    finding.Verification = kExeLocationUnknown;
    const int line = exeNames.LineWithKey(finding.AppName);
    if (line < 0) continue;
    const std::string exeName = env_.Codec.AnsiToUtf8(ExeNames->ValueFromIndex(line));
    std::string path = AppPathInView(exeName, RegistryView::Bits64);
    bool exists = env_.Files.FileExistsUtf8(path);
    if (!exists) {
      const std::string path32 = AppPathInView(exeName, RegistryView::Bits32);
      exists = env_.Files.FileExistsUtf8(path32);
      if (exists || path.empty()) path = path32;
    }
    finding.AppPath = env_.Codec.Utf8ToAnsi(path);
    finding.Verification = exists ? kExeVerified : kExeNotFound;
  }
}
