// Whole runs of the scanner under Wine: the findings of a registry fixture in the results file,
// record by record; the distribution marker across two runs; the results folder cases with the
// "Application Error" box; the progress window; a value of the wrong type.
#include "tests/wine/scanner/ScanRun.h"

namespace {

// Each test's settings start with this text; it ends in a line break, so further switches and
// sections can be appended directly.
const char kNoDriveSearch[] = "[Switches]\r\nSearchForExe=0\r\n";

using Walk = ScanRun;

TEST_F(Walk, FindingsInOrderWithTheirExecutables) {
  Registry.SetComputerName("PC-WALK");
  Registry.AddKey("Software\\Acme\\Bare");
  Registry.AddKey("Software\\Acme\\Tool\\1.0");
  Registry.AddKey("Software\\Acme\\Tool\\Settings");
  Registry.AddKey("Software\\Acme\\Tool\\2.5");
  Registry.AddKey("Software\\Beta\\App\\2.0");
  Registry.AddKey("Software\\Beta\\App\\{2.0}");
  Registry.AddKey("Software\\Beta\\App\\y.dll");
  Registry.AddKey("Software\\Beta\\App\\X.DLL");  // key names ignore case: one of x.dll, X.DLL
  Registry.AddKey("Software\\Beta\\Hidden\\1.0");
  Registry.AddKey("Software\\Empty");
  Registry.AddKey("Software\\Ignored\\Any\\1.0");
  Registry.AddKey("Software\\Microsoft\\Office\\9.0\\Excel");
  Registry.AddKey("Software\\Microsoft\\Office\\9.0\\Word");
  Registry.AddKey("Software\\Microsoft\\Office\\10.0");
  // Two bytes are enough for the file to exist, which is all that lets tool.exe count as verified
  // (1).
  ASSERT_TRUE(wt::WriteFile(Base + "\\bin\\tool.exe", "MZ"));
  Registry.SetAppPath("tool.exe", Base + "\\bin\\tool.exe");
  // Bare's entry names an existing folder; the record keeps that path with -1.
  Registry.SetAppPath("bare.exe", Base + "\\bin");  // a folder: not verified
  wt::MakeFolders(Base + "\\zvd");
  WriteSettings(std::string(kNoDriveSearch) +
                "[Ignore Apps]\r\nignored=\r\nBETA\\hidden=\r\n"
                "[EXE names]\r\nTool=tool.exe\r\nBare=bare.exe\r\nOffice\\Word=winword.exe\r\n"
                "app=app.exe\r\n");

  ASSERT_EQ(Run(), 0);
  const std::string bin = Base + "\\bin";
  // Empty and Office\10.0 have no record; Hidden and the Ignored maker are left out by the Ignore
  // Apps section, whose "BETA\hidden" matches Beta\Hidden despite its letter case. Office's nested
  // keys come out as Office\Excel and Office\Word with 9.0. Word's winword.exe has no App Paths
  // entry, so it gets -1 and an empty path. The Microsoft Windows record comes from the App Paths
  // keys that SetAppPath placed under Software\Microsoft\Windows.
  const std::vector<TResultsRec> expected = {
      {"Acme", "Bare", "", -1, bin},
      {"Acme", "Tool", "1.0", 1, bin + "\\tool.exe"},
      {"Acme", "Tool", "2.5", 1, bin + "\\tool.exe"},
      {"Beta", "App", "2.0", 0, ""},
      {"Beta", "App", "X.DLL", 0, ""},
      {"Microsoft", "Office\\Excel", "9.0", 0, ""},
      {"Microsoft", "Office\\Word", "9.0", -1, ""},
      {"Microsoft", "Windows", "", 0, ""},
  };
  EXPECT_EQ(Records(Base + "\\zvd\\PC-WALK.zvd"), expected);
  EXPECT_FALSE(wt::FileExists(kMarker));  // no tag: no marker
}

TEST_F(Walk, WithoutSoftwareKeyAnEmptyFile) {
  Registry.SetComputerName("PC-EMPTY");
  WriteSettings(kNoDriveSearch);
  // The older content must be replaced, not kept: with no Software key the file ends up empty.
  wt::WriteFile(Base + "\\PC-EMPTY.zvd", "an older file");
  ASSERT_EQ(Run(), 0);
  EXPECT_EQ(wt::ReadFile(Base + "\\PC-EMPTY.zvd"), "");
}

TEST_F(Walk, WithoutComputerNameTheFileIsNamedUnknown) {
  Registry.AddKey("Software\\Acme\\Tool");
  WriteSettings(kNoDriveSearch);
  // An existing Unknown.zvd is left as it is; the results go to Unknown10.zvd instead.
  wt::WriteFile(Base + "\\Unknown.zvd", "someone else's");
  ASSERT_EQ(Run(), 0);
  EXPECT_EQ(wt::ReadFile(Base + "\\Unknown.zvd"), "someone else's");
  EXPECT_EQ(Records(Base + "\\Unknown10.zvd"),
            (std::vector<TResultsRec>{{"Acme", "Tool", "", 0, ""}}));
}

// An Ignore List past the 16384 bytes through which the profile functions were once asked for
// it, padded so that such a buffer would end in the middle of its last entry: "ACME" would
// come cut to "AC" and ignore the maker Ac instead. Read whole, the entry counts as written.
TEST_F(Walk, AnIgnoreListPastTheBufferCountsToItsLastEntry) {
  Registry.SetComputerName("PC-LONG");
  Registry.AddKey("Software\\Acme\\Tool\\1.0");
  Registry.AddKey("Software\\Ac\\Other\\1.0");
  Registry.AddKey("Software\\Beta\\App\\2.0");
  std::string ignore = "[Ignore Apps]\r\n";
  // 1488 names of 10 characters and one of 11 take 16380 bytes with their zero bytes.
  for (int i = 0; i < 1488; ++i) ignore += "Nobody" + std::to_string(1000 + i) + "=\r\n";
  ignore += "Nobody12345=\r\n";
  // ACME starts at byte 16380, so a 16384-byte buffer would hold only "AC" and its closing zeros.
  WriteSettings(std::string(kNoDriveSearch) + ignore + "ACME=\r\n");

  ASSERT_EQ(Run(), 0);
  // Acme is dropped although the list says ACME, so the match ignores letter case; Ac remains
  // because the entry was read whole.
  const std::vector<TResultsRec> expected = {
      {"Ac", "Other", "1.0", 0, ""},
      {"Beta", "App", "2.0", 0, ""},
  };
  EXPECT_EQ(Records(Base + "\\PC-LONG.zvd"), expected);
}

using Marker = ScanRun;

TEST_F(Marker, ATagScansOnceAcrossTwoRuns) {
  Registry.SetComputerName("PC-TAG");
  Registry.AddKey("Software\\Acme\\Tool");
  WriteSettings(std::string(kNoDriveSearch) + "Distribution=Wave 1\r\n");

  ASSERT_EQ(Run(), 0);
  // The marker holds the tag followed by CR LF.
  EXPECT_EQ(wt::ReadFile(kMarker), "Wave 1\r\n");
  ASSERT_EQ(Records(Base + "\\PC-TAG.zvd").size(), 1u);
  // The file is deleted, so the check after the second run can show that no new file was written.
  ASSERT_TRUE(DeleteFileA((Base + "\\PC-TAG.zvd").c_str()));

  ASSERT_EQ(Run(), 0);
  EXPECT_FALSE(wt::FileExists(Base + "\\PC-TAG.zvd")) << "second run scanned again";
  EXPECT_EQ(wt::ReadFile(kMarker), "Wave 1\r\n");

  // Another tag, or the same one in another letter case, scans again and rewrites the marker.
  WriteSettings(std::string(kNoDriveSearch) + "Distribution=wave 1\r\n");
  ASSERT_EQ(Run(), 0);
  EXPECT_TRUE(wt::FileExists(Base + "\\PC-TAG.zvd"));
  EXPECT_EQ(wt::ReadFile(kMarker), "wave 1\r\n");
}

TEST_F(Marker, AFirstLineEndingInALineFeedAloneDoesNotMatch) {
  Registry.SetComputerName("PC-LF");
  WriteSettings(std::string(kNoDriveSearch) + "Distribution=T\r\n");
  // The first line ends at the first CR LF, so it reads "T\nmore", which does not match the tag T.
  // The scan runs and the marker is rewritten with the tag alone, dropping its other lines.
  ASSERT_TRUE(wt::WriteFile(kMarker, "T\nmore\r\nsecond line\r\n"));
  ASSERT_EQ(Run(), 0);
  EXPECT_TRUE(wt::FileExists(Base + "\\PC-LF.zvd"));
  EXPECT_EQ(wt::ReadFile(kMarker), "T\r\n");
}

using ResultsFolder = ScanRun;

TEST_F(ResultsFolder, FolderHiddenFolderAndPlainFile) {
  Registry.SetComputerName("PC-FOLDER");
  WriteSettings(kNoDriveSearch);

  wt::MakeFolders(Base + "\\zvd");
  ASSERT_EQ(Run(), 0);
  EXPECT_TRUE(wt::FileExists(Base + "\\zvd\\PC-FOLDER.zvd"));
  EXPECT_FALSE(wt::FileExists(Base + "\\PC-FOLDER.zvd"));

  wt::RemoveTree(Base + "\\zvd");
  wt::MakeFolders(Base + "\\zvd");
  // The hidden folder is skipped and the results go to the base folder, as the checks below show.
  wt::SetAttributes(Base + "\\zvd", FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_DIRECTORY);
  ASSERT_EQ(Run(), 0);
  EXPECT_TRUE(wt::FileExists(Base + "\\PC-FOLDER.zvd"));
  EXPECT_FALSE(wt::FileExists(Base + "\\zvd\\PC-FOLDER.zvd"));
}

TEST_F(ResultsFolder, OnlyAFileZvdTxtEndsInTheErrorBox) {
  Registry.SetComputerName("PC-TXT");
  Registry.AddKey("Software\\Acme\\Tool");
  WriteSettings(kNoDriveSearch);
  // With only this file and no zvd folder, the scanner still aims at zvd\PC-TXT.zvd, fails to
  // create it and writes nothing in the base folder either.
  wt::WriteFile(Base + "\\zvd.txt", "not a folder");
  wt::Process scan = Start();
  ExpectApplicationError(scan, "EFCreateError",
                         "Cannot create file " + Base + "\\zvd\\PC-TXT.zvd.");
  EXPECT_FALSE(wt::FileExists(Base + "\\PC-TXT.zvd"));
}

TEST_F(ResultsFolder, ASecondOpenOfTheResultsFileFails) {
  // The administration program holds the file open: the scanner cannot create it.
  Registry.SetComputerName("PC-HELD");
  WriteSettings(kNoDriveSearch);
  wt::WriteFile(Base + "\\PC-HELD.zvd", "held");
  // Share mode 0 refuses every other open while the handle lives; Reset releases it before the
  // content is read back unchanged.
  KernelHandle held(CreateFileA((Base + "\\PC-HELD.zvd").c_str(), GENERIC_READ, 0, nullptr,
                                OPEN_EXISTING, 0, nullptr));
  ASSERT_TRUE(held.Valid());
  wt::Process scan = Start();
  ExpectApplicationError(scan, "EFCreateError", "Cannot create file " + Base + "\\PC-HELD.zvd.");
  held.Reset();
  EXPECT_EQ(wt::ReadFile(Base + "\\PC-HELD.zvd"), "held");
}

using Failure = ScanRun;

TEST_F(Failure, AComputerNameThatIsNoText) {
  // The length 4 keeps the three zero bytes of the DWORD 7, which a C string would cut at the
  // first zero.
  Registry.SetValue("SYSTEM\\CurrentControlSet\\Control\\ComputerName\\ComputerName",
                    "ComputerName", REG_DWORD, std::string("\x07\x00\x00\x00", 4));
  WriteSettings(kNoDriveSearch);
  wt::Process scan = Start();
  ExpectApplicationError(scan, "ERegistryException", "Invalid data type for 'ComputerName'.");
  EXPECT_FALSE(wt::FileExists(Base + "\\Unknown.zvd"));
}

TEST_F(Failure, AnAppPathsDefaultValueOfAnotherKind) {
  Registry.SetComputerName("PC-APPPATH");
  Registry.AddKey("Software\\Acme\\Tool");
  // The empty value name is the key's default value, which is why the error message names ''.
  Registry.SetValue("Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\tool.exe", "",
                    REG_BINARY, "\x01\x02");
  WriteSettings(std::string(kNoDriveSearch) + "[EXE names]\r\nTool=tool.exe\r\n");
  wt::Process scan = Start();
  ExpectApplicationError(scan, "ERegistryException", "Invalid data type for ''.");
  EXPECT_FALSE(wt::FileExists(Base + "\\PC-APPPATH.zvd"));
}

using ProgressWindow = ScanRun;

TEST_F(ProgressWindow, ShownWithItsCaptionGeometryAndLabels) {
  Registry.SetComputerName("PC-WINDOW");
  Registry.AddKey("Software\\Acme\\Tool");
  WriteSettings(std::string(kNoDriveSearch) + "StealthMode=0\r\n");
  const std::string holdName = "VeltraskHold." + wt::CurrentTestName();
  // A manual-reset event that starts unset, so the host holds its window until SetEvent below.
  KernelHandle hold(CreateEventA(nullptr, TRUE, FALSE, holdName.c_str()));
  ASSERT_TRUE(hold.Valid());
  wt::Process scan = Start(holdName);
  // The scan has ended once the results file exists; the host then holds the window.
  ASSERT_TRUE(wt::WaitUntil([&] { return wt::FileExists(Base + "\\PC-WINDOW.zvd"); }, 30000));
  HWND window = wt::WaitForTopWindow(scan.Id(), "Software scan in progress", "");
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(wt::IsShown(window));
  const RECT frame = wt::WindowRect(window);
  const RECT client = wt::ClientRectOnScreen(window);
  EXPECT_EQ(frame.left, 409);
  EXPECT_EQ(frame.top, 464);
  EXPECT_EQ(client.right - client.left, 212);
  EXPECT_EQ(client.bottom - client.top, 63);
  const LONG style = GetWindowLongA(window, GWL_STYLE);
  EXPECT_EQ(style & WS_SYSMENU, 0) << "no border icons";
  EXPECT_EQ(style & (WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX), 0);
  EXPECT_TRUE(style & WS_CAPTION);

  HWND label1 = wt::FindChild(window, "Static", "Please Wait.....");
  ASSERT_NE(label1, nullptr);
  EXPECT_EQ(wt::RectInParent(label1).left, 13);
  EXPECT_EQ(wt::RectInParent(label1).top, 13);
  // "Writing Log" is the last status text the scan sets.
  HWND status = wt::FindChild(window, "Static", "Writing Log");
  ASSERT_NE(status, nullptr) << "the last status text";
  EXPECT_EQ(wt::RectInParent(status).left, 13);
  EXPECT_EQ(wt::RectInParent(status).top, 33);

  // The process is already running, so a short wait is enough for the application window.
  HWND application = wt::WaitForTopWindow(scan.Id(), "Veltrask", "", 1000);
  ASSERT_NE(application, nullptr) << "the application window with the title";
  EXPECT_FALSE(wt::IsShown(application));

  const std::string shot = wt::OwnFolder() + "\\progress-window.png";
  EXPECT_TRUE(wt::SaveScreenshot(shot, frame));
  // Releases the host, which must then end with exit code 0.
  SetEvent(hold.Get());
  ASSERT_TRUE(scan.WaitForExit(10000));
  EXPECT_EQ(scan.ExitCode(), 0u);
}

TEST_F(ProgressWindow, StealthModeKeepsItHidden) {
  Registry.SetComputerName("PC-STEALTH");
  WriteSettings(kNoDriveSearch);  // StealthMode defaults to on
  const std::string holdName = "VeltraskHold." + wt::CurrentTestName();
  KernelHandle hold(CreateEventA(nullptr, TRUE, FALSE, holdName.c_str()));
  wt::Process scan = Start(holdName);
  ASSERT_TRUE(wt::WaitUntil([&] { return wt::FileExists(Base + "\\PC-STEALTH.zvd"); }, 30000));
  HWND window = wt::WaitForTopWindow(scan.Id(), "Software scan in progress", "");
  ASSERT_NE(window, nullptr);
  // The window exists but is never shown.
  EXPECT_FALSE(wt::IsShown(window));
  SetEvent(hold.Get());
  ASSERT_TRUE(scan.WaitForExit(10000));
}

}  // namespace
