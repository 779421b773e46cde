// The selection list keeps table order and no duplicates whatever the order of selecting.
#include "winlayer/grid/model/RowSelection.h"

#include <gtest/gtest.h>

TEST(RowSelection, KeepsTableOrderWithoutDuplicates) {
  RowSelection s;
  for (Bookmark b : {30, 10, 20, 10, 30}) s.Select(b);
  EXPECT_EQ(s.Rows(), (std::vector<Bookmark>{10, 20, 30}));
  EXPECT_EQ(s[0], 10);
  s.Toggle(20);
  s.Toggle(5);
  EXPECT_EQ(s.Rows(), (std::vector<Bookmark>{5, 10, 30}));
  s.Deselect(99);
  EXPECT_EQ(s.Count(), 3u);
  EXPECT_THROW(s[3], std::out_of_range);
}
