// The session probe in the test session: a user's session on a visible window station, where
// the scanner's error box can be answered (the whole runs of ScanRunTest.cpp answer it).
// Session 0 and invisible window stations do not exist under Wine.
#include <gtest/gtest.h>

#include "scanner/logic/FailureRoad.h"
#include "winlayer/system/SessionProbe.h"

namespace {

TEST(SessionProbe, TheTestSessionIsInteractive) {
  const SessionFacts facts = ProbeSession();
  EXPECT_TRUE(facts.SessionKnown);
  EXPECT_NE(facts.SessionId, 0u);
  EXPECT_TRUE(facts.VisibleWindowStation);
  EXPECT_TRUE(BoxCanBeAnswered(facts));
}

}  // namespace
