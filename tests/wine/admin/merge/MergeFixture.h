// What the merge tests add to the administration program's fixture: results files written
// byte by byte, the shipped empty table, a file held open the way a scanner still writing it
// holds it, the order in which the directory search lists the waiting files, and the merge
// progress window with its two labels.
#pragma once

#include <windows.h>

#include <set>
#include <string>
#include <vector>

#include "tests/wine/admin/AdminFixture.h"
#include "winlayer/system/Handles.h"

namespace admin_test {

// One record of a results file, laid out by hand (lengths, texts, the Verification byte), so
// that the bytes on disk are the ones the test names.
std::string RawRecord(const std::string& appMaker, const std::string& appName,
                      const std::string& version, unsigned char verification,
                      const std::string& appPath);

// Writes count results files PC0000.zvd, PC0001.zvd, ... into folder, each holding the same
// findings of realistic lengths; returns their names.
std::set<std::string> WriteManyResultsFiles(const std::string& folder, int count, int findings);

// Copies the empty Results.db that the build ships into folder, then adds rows to it.
void CopyShippedTable(const std::string& folder, const std::vector<Row>& rows);

// The names that FindFirstFileA / FindNextFileA give for pattern, in their order.
std::vector<std::string> ListedNames(const std::string& pattern);

// The rows of one computer, in the table's order.
std::vector<Row> RowsOf(const std::vector<Row>& rows, const std::string& userName);

// A file opened for writing without sharing, as a scanner holds the file it still writes;
// closed when the object goes.
KernelHandle HoldWithoutSharing(const std::string& path);

// The merge progress window "Pleast Wait." of a process and its two labels.
struct ProgressWindow {
  HWND Window = nullptr;
  HWND Label1 = nullptr;       // the upper label: what is being done
  HWND FilenameLbl = nullptr;  // the lower label: the file being merged
};
ProgressWindow FindProgressWindow(DWORD processId, DWORD timeoutMs = 15000);

// The pixels of a screen rectangle as the display shows them now (32-bit, row by row).
std::vector<unsigned> CaptureScreen(const RECT& area);

class MergeAtStart : public AdminProgram {
protected:
  // Starts the program, expects the main window to come up without any message box, and
  // closes it again (exit code 0): one whole start with its merge.
  void RunOneStart();
};

}  // namespace admin_test
