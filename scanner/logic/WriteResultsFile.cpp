// The scan's last step: the results file <computer name>.zvd in the results folder. A computer
// without a name is "Unknown", and "10" is appended until the name is free. The free name is
// taken with an exclusive create, so two nameless scanners that probe at the same moment never
// overwrite each other's file: the one that loses the race seeks on. Any other name replaces an
// older file of that name.
#include "common/ResultsFile.h"
#include "common/ResultsFolder.h"
#include "scanner/logic/SplashForm.h"

namespace {

std::string ResultsFilePath(const std::string& folder, const std::string& name) {
  return folder + "\\" + name + ".zvd";
}

}  // namespace

void TSplashForm::WriteResultsFile() {
  SetStatus("Writing Log");
  TResultsFile file(CreateResultsFile(ResultsFolder(env_.Files, BaseDir)));
  for (int i = 0; i < ResultsList->Count(); ++i) file.WriteResult((*ResultsList)[i]);
}

std::string TSplashForm::FreeResultsFileName(const std::string& folder) {
  // FileExists sees files only: a folder of the name does not make the name taken.
  while (env_.Files.FileExists(ResultsFilePath(folder, MachineName))) MachineName += "10";
  return ResultsFilePath(folder, MachineName);
}

std::unique_ptr<TStream> TSplashForm::CreateResultsFile(const std::string& folder) {
  if (MachineName != "Unknown")
    return env_.Files.OpenStream(ResultsFilePath(folder, MachineName), FileMode::Create);
  for (;;) {
    auto stream = env_.Files.OpenStream(FreeResultsFileName(folder), FileMode::CreateNew);
    if (stream) return stream;
    // Another scanner took the name between the probe and the create.
    MachineName += "10";
  }
}
