/*
 * Tests TResultsList: IndexOfAppName returns the index of the first record whose AppName matches
 * byte for byte, with case and trailing blanks counting, or -1 when none does; AddResult stores
 * the record by value, so later changes to the caller's copy don't reach the list.
 */
#include "common/ResultsList.h"

#include <gtest/gtest.h>

namespace {

TEST(ResultsList, IndexOfAppNameFindsFirstExactMatch) {
  TResultsList list;
  EXPECT_EQ(list.IndexOfAppName("notepad.exe"), -1);
  list.AddResult({"", "notepad.exe", "", 2, "C:\\a\\notepad.exe"});
  list.AddResult({"", "NOTEPAD.EXE", "", 2, "C:\\b\\NOTEPAD.EXE"});
  list.AddResult({"", "notepad.exe", "", 2, "C:\\c\\notepad.exe"});
  EXPECT_EQ(list.IndexOfAppName("notepad.exe"), 0);
  EXPECT_EQ(list.IndexOfAppName("NOTEPAD.EXE"), 1);
  EXPECT_EQ(list.IndexOfAppName("Notepad.exe"), -1);
  EXPECT_EQ(list.IndexOfAppName("notepad.exe "), -1);
}

TEST(ResultsList, AddResultStoresACopy) {
  TResultsList list;
  TResultsRec rec{"M", "A", "1.0", 0, ""};
  list.AddResult(rec);
  rec.Version = "2.0";
  list.AddResult(rec);
  ASSERT_EQ(list.Count(), 2);
  EXPECT_EQ(list[0].Version, "1.0");
  EXPECT_EQ(list[1].Version, "2.0");
}

}  // namespace
