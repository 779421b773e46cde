// The harness checked against the real prefix: its drives, starting a program and reading its
// exit code, finding its windows and controls, typing, answering a message box, screenshots.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tests/wine/harness/Driver.h"

namespace {

// The Linux process's personality (see personality(2)) of this process, or -1.
int OwnPersonality() {
  const std::string text = wt::ReadFile("\\\\?\\unix\\proc\\self\\personality");
  return text.empty() ? -1 : static_cast<int>(std::strtoul(text.c_str(), nullptr, 16));
}

constexpr int kAddrNoRandomize = 0x0040000;

TEST(Prefix, DrivesAreTheHarnessDrives) {
  EXPECT_EQ(GetDriveTypeA("C:/"), static_cast<UINT>(DRIVE_REMOTE));  // never searched
  EXPECT_EQ(GetDriveTypeA("D:/"), static_cast<UINT>(DRIVE_FIXED));
  EXPECT_EQ(GetDriveTypeA("E:/"), static_cast<UINT>(DRIVE_FIXED));
  EXPECT_NE(GetDriveTypeA("B:/"), static_cast<UINT>(DRIVE_FIXED));
  EXPECT_EQ(GetDriveTypeA("Z:/"), static_cast<UINT>(DRIVE_NO_ROOT_DIR));  // no way to /
  for (char letter = 'F'; letter <= 'Y'; ++letter) {
    const char root[] = {letter, ':', '/', '\0'};
    EXPECT_EQ(GetDriveTypeA(root), static_cast<UINT>(DRIVE_NO_ROOT_DIR)) << root;
  }
  EXPECT_EQ(wt::OwnFolder().substr(0, 3), "B:\\");
}

TEST(Process, ExitCodeAndFolder) {
  const std::string folder = wt::FreshWorkFolder(wt::CurrentTestName());
  EXPECT_EQ(wt::RunToExit(wt::Quoted(wt::ProgramPath("harness_probe")) + " exit 42", folder), 42);
}

// A program that cannot start ends the test at once: a fatal failure, and nothing of the test
// after the start runs, from a helper that returns a value as well.
TEST(Process, AFailedStartEndsTheTestAtOnce) {
  const std::string folder = wt::FreshWorkFolder(wt::CurrentTestName());
  const std::string missing = wt::Quoted(folder + "\\missing.exe");
  const std::vector<std::function<void()>> starts = {
      [&] { wt::Process::Start(missing, folder); }, [&] { wt::RunToExit(missing, folder); }};
  for (const auto& start : starts) {
    testing::TestPartResultArray failures;
    bool ended = false;
    {
      testing::ScopedFakeTestPartResultReporter intercept(&failures);
      try {
        start();
      } catch (const testing::AssertionException&) {
        ended = true;
      }
    }
    EXPECT_TRUE(ended);
    ASSERT_EQ(failures.size(), 1);
    const testing::TestPartResult& failure = failures.GetTestPartResult(0);
    EXPECT_TRUE(failure.fatally_failed());
    EXPECT_NE(std::string(failure.message()).find("cannot start " + missing), std::string::npos)
        << failure.message();
  }
}

// The tests start every Wine process without address-space randomisation (where the system
// allows it, tools/wine-start.sh says so in VT_WINE_NO_ASLR), and a program that a test starts
// inherits that.
TEST(Process, ProgramsStartWithTheTestsPersonality) {
  const std::string folder = wt::FreshWorkFolder(wt::CurrentTestName());
  const int own = OwnPersonality();
  ASSERT_NE(own, -1);
  const char* noAslr = std::getenv("VT_WINE_NO_ASLR");
  if (noAslr != nullptr && std::string(noAslr) == "1") {
    EXPECT_EQ(own & kAddrNoRandomize, kAddrNoRandomize) << "personality " << own;
  }
  EXPECT_EQ(wt::RunToExit(wt::Quoted(wt::ProgramPath("harness_probe")) + " personality", folder),
            own);
}

TEST(Process, WindowsControlsAndMessageBox) {
  const std::string folder = wt::FreshWorkFolder(wt::CurrentTestName());
  wt::Process probe = wt::Process::Start(wt::Quoted(wt::ProgramPath("harness_probe")), folder);
  ASSERT_TRUE(probe.Started());
  HWND window = wt::WaitForTopWindow(probe.Id(), "Harness Probe", "HarnessProbe");
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(wt::WaitUntil([&] { return wt::IsShown(window); }, 5000));
  const RECT frame = wt::WindowRect(window);
  EXPECT_EQ(frame.left, 100);
  EXPECT_EQ(frame.top, 120);
  EXPECT_EQ(frame.right - frame.left, 300);

  HWND label = wt::WaitForChild(window, "Static", "Hello probe");
  ASSERT_NE(label, nullptr);
  const RECT place = wt::RectInParent(label);
  EXPECT_EQ(place.left, 10);
  EXPECT_EQ(place.top, 10);

  HWND edit = wt::WaitForChild(window, "Edit", "");
  ASSERT_NE(edit, nullptr);
  wt::TypeText(edit, "typed");
  EXPECT_TRUE(wt::WaitUntil([&] { return wt::Text(edit) == "typed"; }, 5000)) << wt::Text(edit);

  EXPECT_TRUE(wt::SaveScreenshot(folder + "\\probe.png", frame));
  EXPECT_GT(wt::ReadFile(folder + "\\probe.png").size(), 1000u);

  wt::PressButton(wt::WaitForChild(window, "Button", "Ask"));
  wt::MessageBoxContent box = wt::WaitForMessageBox(probe.Id());
  ASSERT_NE(box.Box, nullptr);
  EXPECT_EQ(box.Caption, "Probe question");
  EXPECT_EQ(box.Text, "Go on with the probe?");
  EXPECT_TRUE(box.HasIcon);
  ASSERT_EQ(box.Buttons.size(), 2u);
  EXPECT_TRUE(wt::ClickMessageBoxButton(box.Box, "No"));
  ASSERT_TRUE(probe.WaitForExit(10000));
  EXPECT_EQ(probe.ExitCode(), 20u);
}

TEST(Process, ClickThroughTheMouse) {
  const std::string folder = wt::FreshWorkFolder(wt::CurrentTestName());
  wt::Process probe = wt::Process::Start(wt::Quoted(wt::ProgramPath("harness_probe")), folder);
  HWND window = wt::WaitForTopWindow(probe.Id(), "Harness Probe", "");
  ASSERT_NE(window, nullptr);
  HWND ask = wt::WaitForChild(window, "Button", "Ask");
  ASSERT_NE(ask, nullptr);
  ASSERT_TRUE(wt::WaitUntil([&] { return wt::IsShown(ask); }, 5000));
  wt::ClickWindow(ask);
  wt::MessageBoxContent box = wt::WaitForMessageBox(probe.Id());
  if (box.Box == nullptr) wt::SaveScreenshot(folder + "\\no-box.png");
  POINT cursor = {};
  GetCursorPos(&cursor);
  const RECT place = wt::WindowRect(ask);
  RECT clip = {};
  GetClipCursor(&clip);
  ASSERT_NE(box.Box, nullptr) << "see " << folder << "\\no-box.png; cursor at " << cursor.x
                              << "," << cursor.y << ", button at " << place.left << ","
                              << place.top << ", under the cursor "
                              << wt::ClassName(WindowFromPoint(cursor)) << ", clip " << clip.left
                              << "," << clip.top << "," << clip.right << "," << clip.bottom;
  wt::AnswerMessageBox(box.Box, IDYES);
  ASSERT_TRUE(probe.WaitForExit(10000));
  EXPECT_EQ(probe.ExitCode(), 10u);
}

// The probe for the input tests: started, its window on the screen, its status label found;
// each test closes it at its end.
class Input : public ::testing::Test {
protected:
  void SetUp() override {
    const std::string folder = wt::FreshWorkFolder(wt::CurrentTestName());
    probe_.emplace(wt::Process::Start(wt::Quoted(wt::ProgramPath("harness_probe")), folder));
    window_ = wt::WaitForTopWindow(probe_->Id(), "Harness Probe", "");
    ASSERT_NE(window_, nullptr);
    status_ = wt::WaitForChild(window_, "Static", "idle");
    ASSERT_NE(status_, nullptr);
    ASSERT_TRUE(wt::WaitUntil([&] { return wt::IsShown(window_); }, 5000));
  }

  std::string Status() const { return wt::StoredText(status_); }

  void CloseProbe() {
    PostMessageA(window_, WM_CLOSE, 0, 0);
    ASSERT_TRUE(probe_->WaitForExit(10000));
    EXPECT_EQ(probe_->ExitCode(), 30u);
  }

  std::optional<wt::Process> probe_;
  HWND window_ = nullptr;
  HWND status_ = nullptr;
};

// The probe takes its time over each input (see HarnessProbe.cpp): what the input led to is
// there as soon as the input function returns, with no wait of the test's own.
TEST_F(Input, EachFunctionReturnsOnceTheProgramHandledItsInput) {
  HWND slow = wt::WaitForChild(window_, "Button", "Slow");
  HWND edit = wt::WaitForChild(window_, "Edit", "");
  ASSERT_TRUE(slow && edit);

  wt::PressButton(slow);
  EXPECT_EQ(Status(), "ticked 1");
  wt::TypeText(edit, "ab");
  EXPECT_EQ(Status(), "typed ab");
  wt::ClickWindow(slow);
  EXPECT_EQ(Status(), "ticked 2");
  wt::ClickWindow(edit);  // the caret goes after the text
  wt::SendKey('C');
  EXPECT_EQ(Status(), "typed abc");
  const RECT client = wt::ClientRectOnScreen(window_);
  wt::DoubleClickAt(client.left + 250, client.top + 150);
  EXPECT_EQ(Status(), "double click");
  CloseProbe();
}

// The probe's "Later" leaves its work to two messages it posts one after the other, and
// "Confirm" posts the answer's step after its box is gone: the input functions wait for that
// work too.
TEST_F(Input, TheWaitCoversWhatTheHandlersPost) {
  HWND later = wt::WaitForChild(window_, "Button", "Later");
  HWND confirm = wt::WaitForChild(window_, "Button", "Confirm");
  ASSERT_TRUE(later && confirm);

  wt::PressButton(later);
  EXPECT_EQ(Status(), "later 1");
  wt::ClickWindow(later);
  EXPECT_EQ(Status(), "later 2");

  for (const int answer : {IDYES, IDNO}) {
    wt::PressButton(confirm);
    const wt::MessageBoxContent box = wt::WaitForMessageBox(probe_->Id());
    ASSERT_NE(box.Box, nullptr);
    EXPECT_EQ(box.Caption, "Probe confirmation");
    wt::AnswerMessageBox(box.Box, answer);
    EXPECT_FALSE(IsWindow(box.Box));
    EXPECT_EQ(Status(), answer == IDYES ? "answered yes" : "answered no");
  }
  CloseProbe();
}

TEST(Registry, FixtureKeysAndValues) {
  {
    wt::RegistryFixture fixture(wt::CurrentTestName());
    fixture.SetComputerName("PROBE");
    char name[64] = {};
    DWORD size = sizeof name;
    ASSERT_EQ(RegGetValueA(HKEY_CURRENT_USER,
                           (fixture.KeyPath() + "\\SYSTEM\\CurrentControlSet\\Control\\"
                                                "ComputerName\\ComputerName").c_str(),
                           "ComputerName", RRF_RT_REG_SZ, nullptr, name, &size),
              ERROR_SUCCESS);
    EXPECT_STREQ(name, "PROBE");
  }
  HKEY gone = nullptr;
  EXPECT_NE(RegOpenKeyExA(HKEY_CURRENT_USER, ("VeltraskTest\\" + wt::CurrentTestName()).c_str(),
                          0, KEY_READ, &gone),
            ERROR_SUCCESS);
}

TEST(Files, TreeWithHiddenAndSystemEntries) {
  const std::string folder = wt::FreshWorkFolder(wt::CurrentTestName());
  ASSERT_TRUE(wt::WriteFile(folder + "\\a\\b\\c.txt", "abc"));
  ASSERT_TRUE(wt::SetAttributes(folder + "\\a\\b", FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM));
  EXPECT_EQ(GetFileAttributesA((folder + "\\a\\b").c_str()) &
                (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM),
            static_cast<DWORD>(FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM));
  EXPECT_EQ(wt::ReadFile(folder + "\\a\\b\\c.txt"), "abc");
  EXPECT_TRUE(wt::RemoveTree(folder + "\\a"));
  EXPECT_FALSE(wt::FolderExists(folder + "\\a"));
}

}  // namespace
