/*
 * Helpers for whole scanner runs: each test gets a fresh work folder and a registry fixture named
 * after the test. Start launches veltrask_testhost in that folder with the fixture's key path, and
 * Run waits for it to end. Records decodes a results file, and ExpectApplicationError answers the
 * error box of a failed run. The constructor and destructor both delete the marker file, so a run
 * never finds a marker left by another test.
 */
#include "tests/wine/scanner/ScanRun.h"

#include <regex>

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
  // An empty name adds no argument, so the host ends after the scan as usual.
  if (!holdEvent.empty()) command += " " + holdEvent;
  return wt::Process::Start(command, Base);
}

int ScanRun::Run() {
  wt::Process scan = Start();
  // -1 stands for a start that failed or a scan still running after 60 seconds; only the timeout
  // also records a test failure.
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
  // Records are read until the position reaches the stream size, so an empty file yields no
  // records. A missing file is only reported by the expectation above, and reading goes on.
  while (file.Position() < file.Size()) {
    TResultsRec rec;
    file.ReadResult(rec);
    records.push_back(rec);
  }
  return records;
}

void ExpectApplicationError(wt::Process& scan, const std::string& className,
                            const std::string& message) {
  wt::MessageBoxContent box = wt::WaitForMessageBox(scan.Id(), 30000);
  ASSERT_NE(box.Box, nullptr) << "no error box";
  EXPECT_EQ(box.Caption, "Application Error");
  EXPECT_TRUE(box.HasIcon);
  EXPECT_EQ(box.Buttons, std::vector<std::string>{"OK"});
  // regex_match must cover the whole text: the first line carries the exception class and a
  // 16-digit hex address, and (.*) takes the message after the line break. Since . matches no line
  // break, the message must be a single line.
  const std::regex text("Exception " + className +
                        " in module veltrask_testhost\\.exe at [0-9A-F]{16}\\.\n(.*)");
  std::smatch parts;
  ASSERT_TRUE(std::regex_match(box.Text, parts, text)) << box.Text;
  EXPECT_EQ(parts[1].str(), message);
  // Checked before OK is clicked: the box is expected to hold the process until it is answered.
  EXPECT_TRUE(scan.Running()) << "the program must wait for the answer";
  wt::SaveScreenshot(wt::OwnFolder() + "\\error-box." + wt::CurrentTestName() + ".png",
                     wt::WindowRect(box.Box));
  EXPECT_TRUE(wt::ClickMessageBoxButton(box.Box, "OK"));
  ASSERT_TRUE(scan.WaitForExit(10000));
  EXPECT_EQ(scan.ExitCode(), 1u);
}

// Verification is cast to int so that it prints as a number.
void PrintTo(const TResultsRec& rec, std::ostream* out) {
  *out << "{\"" << rec.AppMaker << "\", \"" << rec.AppName << "\", \"" << rec.Version << "\", "
       << static_cast<int>(rec.Verification) << ", \"" << rec.AppPath << "\"}";
}
