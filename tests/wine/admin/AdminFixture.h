// What the tests of the administration program share: a work folder of their own, a results
// table made there the way any SQLite tool makes it, results files, the program started in
// that folder, its windows and controls found as a user sees them, and its end.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "common/ResultsRec.h"
#include "tests/wine/harness/Driver.h"

namespace admin_test {

struct Row {
  std::string UserName, AppMaker, AppName, Version, AppPath;
  int Verification = 0;
  bool operator==(const Row&) const = default;
};
void PrintTo(const Row& row, std::ostream* out);

// Makes Results.db in folder with the table Results and its six columns, holding rows.
void MakeResultsTable(const std::string& folder, const std::vector<Row>& rows);
// Appends rows to the table of an existing Results.db in folder.
void AppendResultsRows(const std::string& folder, const std::vector<Row>& rows);
// The table's rows in its own order.
std::vector<Row> ReadResultsTable(const std::string& folder);
// A results file of the given findings.
void WriteResultsFile(const std::string& path, const std::vector<TResultsRec>& findings);

// The entries of a list box of the program, in its order.
std::vector<std::string> ListBoxItems(HWND listBox);
// A message box of the process once it is on the screen with its texts and buttons (the
// system fills a box in after creating it); Box is null when none came within timeoutMs.
wt::MessageBoxContent WaitForShownMessageBox(DWORD processId, DWORD timeoutMs = 10000);
// Whether a message box shows an icon (a visible icon static holding one).
bool ShowsIcon(HWND messageBox);
// The controls of a class on a page, in tab order.
std::vector<HWND> ChildrenOfClass(HWND parent, const std::string& className);

class AdminProgram : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;

  // Starts pelvorin.exe in the work folder.
  void Start();
  // Waits for the main window to be on the screen; fails the test when it does not come.
  HWND WaitForMainWindow();
  // A table of these rows, the program started over it, and its main window up, idle and in
  // front, ready for the mouse and the keyboard.
  void StartWithRows(const std::vector<Row>& rows);
  // Closes the main window from its frame and expects the program to end with exit code 0.
  void CloseAndExpectExitZero();
  void Screenshot(const std::string& name, HWND window);

  HWND ResultsSheet();
  HWND SetupSheet();
  // Brings the Scan Setup page to the front by clicking its tab.
  HWND ShowSetupPage();
  HWND Grid();

  std::string folder_;
  std::optional<wt::Process> app_;
  HWND main_ = nullptr;
  // When set, Start switches on these Wine debug channels for the program, whose lines a test
  // of a vt_wine_test(... WINE_ERRORS) program then reads (WineErrorLog.h).
  std::string wineChannels_;
};

}  // namespace admin_test
