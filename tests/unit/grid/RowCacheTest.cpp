// The row cache serves a window of a large table with few, small fetches and stays bounded; it
// steps over deleted rows and stops at the table's ends.
#include "tests/unit/grid/FakeGridSource.h"
#include "winlayer/grid/model/RowCache.h"

#include <gtest/gtest.h>

namespace {
std::vector<Bookmark> Marks(const std::vector<GridRow>& rows) {
  std::vector<Bookmark> out;
  for (const auto& r : rows) out.push_back(r.bookmark);
  return out;
}
}  // namespace

TEST(RowCache, ScrollingAMillionRowsStaysSmall) {
  FakeGridSource source(1'000'000);
  RowCache cache(source, 256);
  auto page = cache.RowsFrom(1, 30);
  ASSERT_EQ(page.size(), 30u);
  EXPECT_EQ(page.front().values[0], "UserName1");
  // A row at a time down 2,000 rows: a fetch now and then, never a big one.
  Bookmark top = 1;
  for (int i = 0; i < 2000; ++i) {
    top = *cache.Offset(top, 1);
    ASSERT_EQ(cache.RowsFrom(top, 30).size(), 30u);
    ASSERT_LE(cache.Size(), 256u);
  }
  EXPECT_EQ(top, 2001);
  EXPECT_LT(source.fetches, 2000 / 20);
  EXPECT_LE(source.largestFetch, 100u);
  // A jump to the end and paging back up.
  EXPECT_EQ(cache.Last(), 1'000'000);
  EXPECT_EQ(cache.Offset(1'000'000, -29), 1'000'000 - 29);
  EXPECT_EQ(Marks(cache.RowsFrom(999'998, 30)), (std::vector<Bookmark>{999'998, 999'999, 1'000'000}));
  for (int i = 0; i < 100; ++i) top = *cache.Offset(1'000'000 - 30 * i, -30);
  EXPECT_EQ(top, 1'000'000 - 3000);
  EXPECT_LE(source.largestFetch, 100u);
}

TEST(RowCache, StepsOverGapsAndClampsAtTheEnds) {
  FakeGridSource source(10);
  source.Delete(1);
  source.Delete(5);
  source.Delete(10);
  RowCache cache(source);
  EXPECT_EQ(cache.First(), 2);
  EXPECT_EQ(cache.Last(), 9);
  struct Case {
    Bookmark from;
    int delta;
    Bookmark want;
  };
  for (Case c : std::vector<Case>{{4, 1, 6}, {6, -1, 4}, {5, 0, 6}, {5, -1, 4}, {2, -3, 2},
                                  {9, 4, 9}, {2, 100, 9}, {9, -100, 2}, {10, 0, 9}, {1, 0, 2}}) {
    cache.Invalidate();
    EXPECT_EQ(cache.Offset(c.from, c.delta), c.want) << c.from << " " << c.delta;
  }
  EXPECT_EQ(Marks(cache.RowsFrom(4, 3)), (std::vector<Bookmark>{4, 6, 7}));
  EXPECT_FALSE(cache.Find(5));
  EXPECT_EQ(cache.Find(6)->values[1], "AppMaker6");
}

TEST(RowCache, EmptyAndClosedTables) {
  FakeGridSource empty(0);
  RowCache cache(empty);
  EXPECT_FALSE(cache.First());
  EXPECT_FALSE(cache.Last());
  EXPECT_FALSE(cache.Offset(1, 1));
  EXPECT_TRUE(cache.RowsFrom(1, 10).empty());

  FakeGridSource closed(100);
  closed.active = false;
  RowCache closedCache(closed);
  EXPECT_FALSE(closedCache.First());
  EXPECT_TRUE(closedCache.RowsFrom(1, 10).empty());
}

TEST(RowCache, InvalidateSeesChanges) {
  FakeGridSource source(50);
  RowCache cache(source);
  EXPECT_EQ(cache.RowsFrom(10, 1).front().values[0], "UserName10");
  source.Update(10, 0, "PC01");
  EXPECT_EQ(cache.RowsFrom(10, 1).front().values[0], "UserName10");  // still the cached text
  cache.Invalidate();
  EXPECT_EQ(cache.RowsFrom(10, 1).front().values[0], "PC01");
}
