// The scan's last step: the results file <computer name>.zvd in the results folder. A computer
// without a name is "Unknown", and "10" is appended until the name is free. The free name is
// taken with an exclusive create, so two nameless scanners that probe at the same moment never
// overwrite each other's file: the one that loses the race seeks on. Any other name replaces an
// older file of that name.
//
// The file counts only when it is whole: every write must move all of its bytes, and the
// closing must hand all of them to the disk or the server. Until then the file is marked to be
// deleted with its handle, so that a failure, a program ended on the way or a connection to
// the server that breaks leaves no cut file for the merge to take: the computer's earlier rows
// then stay until a whole file arrives. Removal through the handle, rather than writing under
// another name and renaming once whole, keeps the exclusive claim of the free name as it is,
// and a run that succeeds needs no right it did not need before (a rename needs the right to
// delete in every run).
#include "common/ResultsFile.h"
#include "common/ResultsFolder.h"
#include "ports/Exceptions.h"
#include "scanner/logic/SplashForm.h"

namespace {

std::string ResultsFilePath(const std::string& folder, const std::string& name) {
  return folder + "\\" + name + ".zvd";
}

}  // namespace

void TSplashForm::WriteResultsFile() {
  SetStatus("Writing Log");
  const std::string folder = ResultsFolder(env_.Files, BaseDir);
  TResultsFile file(CreateResultsFile(folder));
  const std::string path = ResultsFilePath(folder, MachineName);
  TStream& stream = file.Stream();
  // Where the file system refuses the mark (no right to delete), a failure removes the file by
  // its name instead, once it is closed.
  bool goesWithHandle = stream.DeleteOnClose();
  const auto cannotWrite = [&] {
    stream.Close();
    if (!goesWithHandle) env_.Files.DeleteFile(path);
    throw EWriteError("Cannot write file " + path);
  };
  for (int i = 0; i < ResultsList->Count(); ++i) {
    const TResultsRec& finding = (*ResultsList)[i];
    if (file.WriteResult(finding) != ResultsRecordSize(finding)) cannotWrite();
  }
  if (!stream.Flush()) cannotWrite();
  if (goesWithHandle && !stream.KeepOnClose()) cannotWrite();
  goesWithHandle = false;
  if (!stream.Close()) cannotWrite();
}

std::string TSplashForm::FreeResultsFileName(const std::string& folder) {
  // FileExists sees files only: a folder of the name passes here, and the exclusive create
  // then finds the name taken.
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
