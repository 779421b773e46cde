// The end of a failed run: the "Application Error" box where somebody can answer it, exit code
// 1 at once without it where nobody can (session 0, a window station that is not visible).
#include <gtest/gtest.h>

#include "ports/Exceptions.h"
#include "scanner/logic/FailureRoad.h"
#include "tests/unit/scanner/ScanRig.h"

namespace {

// The registry key whose ComputerName value FailingScan replaces with binary data.
const std::string kComputerNameKey = "SYSTEM\\CurrentControlSet\\Control\\ComputerName\\ComputerName";

// Per these cases, the box can be answered only when the window station is visible and the session
// is not known to be 0. For example, {true, 0, true} gives false, while {false, 0, true}, with the
// session unknown, leaves the visible window station to decide and gives true.
TEST(FailureRoad, WhereABoxCanBeAnswered) {
  struct Case {
    const char* what;
    SessionFacts facts;
    bool answered;
  };
  const Case cases[] = {
      {"a user's session on the visible window station", {true, 1, true}, true},
      {"a later session", {true, 7, true}, true},
      {"session 0: services and computer start-up scripts", {true, 0, true}, false},
      {"session 0, no visible window station", {true, 0, false}, false},
      {"a window station that is not visible", {true, 1, false}, false},
      {"session unknown, visible window station", {false, 0, true}, true},
      {"session unknown, window station unreadable", {false, 0, false}, false},
  };
  for (const auto& c : cases) EXPECT_EQ(BoxCanBeAnswered(c.facts), c.answered) << c.what;
}

// A FailureBox that counts session queries and, instead of displaying anything, keeps each shown
// failure as "class name: message".
class RecordingBox : public FailureBox {
public:
  explicit RecordingBox(SessionFacts facts) : facts_(facts) {}
  SessionFacts Session() override {
    ++SessionsAsked;
    return facts_;
  }
  void Show(const std::exception_ptr& failure) override {
    try {
      // Rethrowing is the only way to reach the Exception inside the exception_ptr.
      std::rethrow_exception(failure);
    } catch (const Exception& e) {
      Shown.push_back(std::string(e.ClassName()) + ": " + e.Message());
    }
  }
  int SessionsAsked = 0;
  std::vector<std::string> Shown;

private:
  SessionFacts facts_;
};

// A scan that fails once its lists are loaded: the computer name is no text.
void FailingScan(ScanRig& rig) {
  rig.Registry.Value(kComputerNameKey, "ComputerName", RegType::Binary, "\x01\x02");
  rig.Form.ScanSoftware();
}

// Both of these facts bar the box: the session is asked once, nothing is shown, the exit code is
// 1, the scan state is freed and no results file is left in the share.
TEST(FailureRoad, AFailureWhereNobodyCanAnswerEndsWithoutTheBox) {
  for (const SessionFacts nobody : {SessionFacts{true, 0, true}, SessionFacts{true, 2, false}}) {
    ScanRig rig;
    RecordingBox box(nobody);
    EXPECT_EQ(RunToExitCode([&] { FailingScan(rig); }, box), 1);
    EXPECT_EQ(box.SessionsAsked, 1);
    EXPECT_TRUE(box.Shown.empty());
    EXPECT_TRUE(rig.ScanStateFreed());
    EXPECT_TRUE(rig.Files.FileNames("S:\\share").empty());
  }
}

TEST(FailureRoad, AFailureInAUsersSessionShowsTheBox) {
  ScanRig rig;
  RecordingBox box(SessionFacts{true, 1, true});
  EXPECT_EQ(RunToExitCode([&] { FailingScan(rig); }, box), 1);
  EXPECT_EQ(box.Shown, (std::vector<std::string>{
                           "ERegistryException: Invalid data type for 'ComputerName'"}));
}

// A scan that returns never asks for the session, even with facts that would bar the box.
TEST(FailureRoad, AScanThatReturnsEndsWithZeroAndAsksNothing) {
  ScanRig rig;
  rig.ComputerName("PC");
  RecordingBox box(SessionFacts{true, 0, false});
  EXPECT_EQ(RunToExitCode([&] { rig.Form.ScanSoftware(); }, box), 0);
  EXPECT_EQ(box.SessionsAsked, 0);
  EXPECT_TRUE(box.Shown.empty());
  EXPECT_TRUE(rig.Files.Find("S:\\share\\PC.zvd"));
}

}  // namespace
