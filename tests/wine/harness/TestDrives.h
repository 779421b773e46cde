// The two fixed drives D: and E: of the test prefix (empty folders of the wine session) that a
// drive search test fills with a tree of its own. The object empties both drives when it is
// made and when it is destroyed. Tests that use it, or that run a scan that searches the
// drives, take the CTest RESOURCE_LOCK "wine_drives" (vt_wine_test(... LOCKS wine_drives)).
#pragma once

#include <string>

namespace wt {

class TestDrives {
public:
  TestDrives();
  ~TestDrives();
  TestDrives(const TestDrives&) = delete;
  TestDrives& operator=(const TestDrives&) = delete;

  static constexpr const char* First = "D:";
  static constexpr const char* Second = "E:";
};

}  // namespace wt
