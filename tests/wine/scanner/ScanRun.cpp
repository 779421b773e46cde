#include "tests/wine/scanner/ScanRun.h"

#include "common/MemoryStream.h"
#include "common/ResultsFile.h"

ScanRun::ScanRun() : Base(wt::FreshWorkFolder(wt::CurrentTestName())), Registry(wt::CurrentTestName()) {
  DeleteFileA(kMarker);
}

ScanRun::~ScanRun() { DeleteFileA(kMarker); }

void ScanRun::WriteSettings(const std::string& text) {
  ASSERT_TRUE(wt::WriteFile(Base + "\\VELTRASK.INI", text));
}

wt::Process ScanRun::Start(const std::string& holdEvent) {
  std::string command = wt::Quoted(wt::ProgramPath("veltrask_testhost")) + " " +
                        wt::Quoted(Registry.KeyPath());
  if (!holdEvent.empty()) command += " " + holdEvent;
  return wt::Process::Start(command, Base);
}

int ScanRun::Run() {
  wt::Process scan = Start();
  if (!scan.Started()) return -1;
  if (!scan.WaitForExit(60000)) {
    ADD_FAILURE() << "the scan did not end";
    return -1;
  }
  return static_cast<int>(scan.ExitCode());
}

std::vector<TResultsRec> ScanRun::Records(const std::string& path) {
  EXPECT_TRUE(wt::FileExists(path)) << path;
  TResultsFile file(std::make_unique<MemoryStream>(wt::ReadFile(path)));
  std::vector<TResultsRec> records;
  while (file.Position() < file.Size()) {
    TResultsRec rec;
    file.ReadResult(rec);
    records.push_back(rec);
  }
  return records;
}

void PrintTo(const TResultsRec& rec, std::ostream* out) {
  *out << "{\"" << rec.AppMaker << "\", \"" << rec.AppName << "\", \"" << rec.Version << "\", "
       << static_cast<int>(rec.Verification) << ", \"" << rec.AppPath << "\"}";
}
