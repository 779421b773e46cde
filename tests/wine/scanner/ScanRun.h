// One whole run of the scanner for a test: a base folder of the test's own with a settings
// file, a registry fixture standing in for HKEY_LOCAL_MACHINE, veltrask_testhost.exe started
// in the base folder (the same start-up routine as veltrask.exe), and the results file read
// back record by record with the shared results file codec. The marker file C:\veltrask.dis is
// removed before and after each test.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/ResultsRec.h"
#include "tests/wine/harness/Driver.h"

class ScanRun : public ::testing::Test {
public:
  // The records of a results file, decoded in file order.
  static std::vector<TResultsRec> Records(const std::string& path);

protected:
  static constexpr const char* kMarker = "C:\\veltrask.dis";

  ScanRun();
  ~ScanRun() override;

  // The settings file VELTRASK.INI of the base folder.
  void WriteSettings(const std::string& text);
  // Starts the test host in the base folder; holdEvent (optional) keeps it alive after the scan.
  wt::Process Start(const std::string& holdEvent = "");
  // Runs the scan to its end and returns the exit code.
  int Run();

  std::string Base;
  wt::RegistryFixture Registry;
};

// The "Application Error" box of a failed run: read, checked against the expected class and
// message, answered with OK; then the exit code 1.
void ExpectApplicationError(wt::Process& scan, const std::string& className,
                            const std::string& message);

// Prints a record in failure messages.
void PrintTo(const TResultsRec& rec, std::ostream* out);
