// The selection rules as a table: a script of operator actions on a 20-row table shown five
// rows at a time, then the selection list and the current row it must leave.
#include "tests/unit/grid/FakeGridSource.h"
#include "winlayer/grid/model/GridModel.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

struct Fixture {
  FakeGridSource source{20};
  GridModel grid;
  Fixture() {
    grid.SetColumns({{"UserName", "UserName", 100}, {"AppMaker", "AppMaker", 64},
                     {"AppName", "AppName", 64}});
    grid.SetPageRows(5);
    grid.SetSource(&source);
    source.OnDataChanged = [this] { grid.DataChanged(); };
  }

  // Actions: click N, right N, ctrl N (mouse presses on row N), cellN@C (press on a cell of
  // column C), up, down, sup, sdown (with Shift), pgup, pgdn, first, last (Ctrl+Home/End),
  // tab, backtab, wheel N, scroll F, keypopup, close, open, behind N (row N deleted by a
  // statement).
  void Run(const std::string& script) {
    std::istringstream in(script);
    std::string word;
    while (in >> word) {
      if (word == "click" || word == "right" || word == "ctrl") {
        Bookmark row;
        in >> row;
        grid.Press(row, std::nullopt, word == "ctrl");
      } else if (word == "cell") {
        Bookmark row;
        int column;
        char at;
        in >> row >> at >> column;
        grid.Press(row, column, false);
      } else if (word == "up") grid.Key(GridKey::Up, false);
      else if (word == "down") grid.Key(GridKey::Down, false);
      else if (word == "sup") grid.Key(GridKey::Up, true);
      else if (word == "sdown") grid.Key(GridKey::Down, true);
      else if (word == "pgup") grid.Key(GridKey::PageUp, false);
      else if (word == "pgdn") grid.Key(GridKey::PageDown, false);
      else if (word == "first") grid.Key(GridKey::FirstRow, false);
      else if (word == "last") grid.Key(GridKey::LastRow, false);
      else if (word == "tab") grid.Key(GridKey::Tab, false);
      else if (word == "backtab") grid.Key(GridKey::BackTab, false);
      else if (word == "wheel") {
        int n;
        in >> n;
        grid.MoveBy(n);
      } else if (word == "scroll") {
        double f;
        in >> f;
        grid.ScrollTo(f);
      } else if (word == "keypopup") {
        // The popup opened from the keyboard calls nothing that changes the grid.
      } else if (word == "close") {
        source.active = false;
        grid.DataChanged();
      } else if (word == "open") {
        source.active = true;
        grid.DataChanged();
      } else if (word == "behind") {
        Bookmark row;
        in >> row;
        source.RemoveBehind(row);
      } else {
        ADD_FAILURE() << "unknown action " << word;
      }
    }
  }
};

struct Case {
  const char* script;
  std::vector<Bookmark> selection;
  std::optional<Bookmark> current;
  int column = 0;
};

}  // namespace

TEST(SelectionRules, ActionsGiveSelectionAndCurrentRow) {
  const Case cases[] = {
      {"", {}, 1},
      {"click 5", {5}, 5},
      {"right 4", {4}, 4},
      {"click 5 ctrl 2 ctrl 3", {2, 3, 5}, 3},
      {"click 5 ctrl 2 ctrl 5", {2}, 5},
      {"click 5 ctrl 2 click 7", {7}, 7},
      {"click 5 ctrl 2 right 9", {9}, 9},
      {"click 5 down", {}, 6},
      {"click 5 up", {}, 4},
      {"click 5 sdown sdown", {5, 6, 7}, 7},
      {"sdown sdown sup", {1, 2}, 2},
      {"click 5 sup sup sdown", {4, 5}, 4},
      {"click 5 sdown sdown sup sup sup", {4, 5}, 4},
      {"ctrl 3 ctrl 9 sdown", {3, 9, 10}, 10},
      {"click 3 sdown ctrl 8 sdown", {3, 4, 8, 9}, 9},
      {"click 5 sdown down", {}, 7},
      {"click 5 pgdn", {}, 10},
      {"click 12 pgup", {}, 7},
      {"click 5 keypopup", {5}, 5},
      {"click 5 ctrl 7 keypopup", {5, 7}, 7},
      {"click 5 ctrl 7 wheel 3", {5, 7}, 10},
      {"click 5 scroll 1.0", {5}, 20},
      {"click 5 scroll 0.0", {5}, 1},
      {"click 5 last", {}, 20},
      {"click 5 last first", {}, 1},
      {"last sdown", {20}, 20},
      {"first sup", {1}, 1},
      {"click 5 ctrl 7 close", {}, std::nullopt},
      {"click 5 ctrl 7 close open", {}, 1},
      {"click 7 ctrl 5 behind 5", {5, 7}, 6},
      {"click 5 ctrl 7 behind 7 behind 6", {5, 7}, 8},
      {"click 20 behind 20", {20}, 19},
      {"click 5 tab", {5}, 5, 1},
      {"click 5 tab tab tab", {}, 6, 0},
      {"click 5 backtab", {}, 4, 2},
      {"cell 5@2 ctrl 8", {5, 8}, 8, 2},
      {"cell 5@2 cell 3@1", {3}, 3, 1},
      {"click 99", {}, 1},
  };
  for (const Case& c : cases) {
    Fixture f;
    f.Run(c.script);
    EXPECT_EQ(f.grid.Selection().Rows(), c.selection) << c.script;
    EXPECT_EQ(f.grid.Current(), c.current) << c.script;
    EXPECT_EQ(f.grid.CurrentColumn(), c.column) << c.script;
  }
}

TEST(SelectionRules, CurrentRowStaysOnThePage) {
  Fixture f;
  f.Run("click 3 pgdn");  // top 1 -> 6, current 3 -> 8
  EXPECT_EQ(f.grid.Top(), 6);
  f.Run("last");
  EXPECT_EQ(f.grid.Top(), 16);
  f.Run("up up up up up");
  EXPECT_EQ(f.grid.Current(), 15);
  EXPECT_EQ(f.grid.Top(), 15);
  f.Run("scroll 0.5");
  ASSERT_TRUE(f.grid.Top());
  EXPECT_LE(*f.grid.Top(), *f.grid.Current());
  EXPECT_LE(*f.grid.Current(), *f.grid.Top() + 4);
  f.Run("scroll 1.0");
  EXPECT_EQ(f.grid.Top(), 16);  // the last page is full
  EXPECT_EQ(f.grid.VisibleRows(5).size(), 5u);
}

TEST(SelectionRules, CtrlDeleteTargetsAndQuestion) {
  Fixture f;
  f.Run("click 5");
  EXPECT_EQ(f.grid.DeleteTargets(), (std::vector<Bookmark>{5}));
  EXPECT_EQ(GridModel::DeleteQuestion(1), "Delete record?");
  f.Run("ctrl 9 ctrl 2");
  EXPECT_EQ(f.grid.DeleteTargets(), (std::vector<Bookmark>{2, 5, 9}));
  EXPECT_EQ(GridModel::DeleteQuestion(3), "Delete all selected records?");
  f.grid.DeleteRows(f.grid.DeleteTargets());
  EXPECT_EQ(f.source.deletes, (std::vector<Bookmark>{2, 5, 9}));
  EXPECT_TRUE(f.grid.Selection().Empty());
  EXPECT_EQ(f.grid.Current(), 3);  // the current row 2 was deleted: the next row is current
  // Nothing selected: the current row is the target.
  f.Run("down");
  EXPECT_EQ(f.grid.DeleteTargets(), (std::vector<Bookmark>{4}));
  f.Run("close");
  EXPECT_TRUE(f.grid.DeleteTargets().empty());
}

TEST(SelectionRules, FailedDeleteStopsAndKeepsTheRest) {
  Fixture f;
  f.Run("click 3 ctrl 4 ctrl 6 behind 4");
  EXPECT_THROW(f.grid.DeleteRows(f.grid.DeleteTargets()), EDatabaseError);
  EXPECT_EQ(f.source.deletes, (std::vector<Bookmark>{3}));
  EXPECT_EQ(f.grid.Selection().Rows(), (std::vector<Bookmark>{4, 6}));
  EXPECT_TRUE(f.source.Exists(6));
}

// A change of the grid's height fills the page from the rows before the top row when the
// table ends on it, and keeps the current row in view.
TEST(SelectionRules, ResizingKeepsThePageFullAndTheCurrentRowInView) {
  const struct {
    const char* script;
    int pageRows;
    Bookmark top;
    std::optional<Bookmark> current;
  } cases[] = {
      {"last", 8, 13, 20},
      {"last", 30, 1, 20},
      {"last up up up up", 8, 13, 16},
      {"click 3", 8, 1, 3},
      {"click 12 pgdn", 8, 13, 17},
      {"last", 3, 18, 20},
      {"click 3 pgdn pgdn", 2, 12, 13},
      {"last down", 8, 14, std::nullopt},  // the new row under the last row
  };
  for (const auto& c : cases) {
    Fixture f;
    f.Run(c.script);
    f.grid.SetPageRows(c.pageRows);
    EXPECT_EQ(f.grid.Top(), c.top) << c.script << " / " << c.pageRows;
    EXPECT_EQ(f.grid.Current(), c.current) << c.script << " / " << c.pageRows;
    const auto rows = f.grid.VisibleRows(c.pageRows);
    EXPECT_EQ(rows.size(), std::min<size_t>(static_cast<size_t>(c.pageRows), f.grid.OnNewRow() ? 21 : 20))
        << c.script << " / " << c.pageRows;
  }
}
