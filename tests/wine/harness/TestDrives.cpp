/*
 * Empties D: and E: both on construction, after checking that both drives exist, and on
 * destruction, so each test starts and ends with empty drives.
 */
#include "tests/wine/harness/TestDrives.h"

#include <gtest/gtest.h>

#include "tests/wine/harness/Files.h"

namespace wt {

TestDrives::TestDrives() {
  EXPECT_TRUE(FolderExists("D:\\") && FolderExists("E:\\"))
      << "the test prefix has no drives D: and E: (started by wine_session_start?)";
  EmptyFolder("D:");
  EmptyFolder("E:");
}

TestDrives::~TestDrives() {
  EmptyFolder("D:");
  EmptyFolder("E:");
}

}  // namespace wt
