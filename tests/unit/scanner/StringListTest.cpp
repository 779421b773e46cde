// The string list's name=value access, as the settings lists use it.
#include "common/StringList.h"

#include <gtest/gtest.h>

#include "ports/Exceptions.h"

namespace {

// Lines split at the first '=' only. A line without one has an empty name and value and matches no
// name, while "=lead" is found by the empty name. Name look-up ignores case, and Values gives
// empty text for a missing name.
TEST(StringList, NamesAndValuesSplitAtTheFirstEquals) {
  TStringList list;
  list.Add("Word=win=word.exe");
  list.Add("no equals");
  list.Add("=lead");
  EXPECT_EQ(list.Names(0), "Word");
  EXPECT_EQ(list.ValueFromIndex(0), "win=word.exe");
  EXPECT_EQ(list.Names(1), "");
  EXPECT_EQ(list.ValueFromIndex(1), "");
  EXPECT_EQ(list.Names(2), "");
  EXPECT_EQ(list.ValueFromIndex(2), "lead");
  EXPECT_EQ(list.IndexOfName("no equals"), -1);
  EXPECT_EQ(list.IndexOfName(""), 2);
  EXPECT_EQ(list.IndexOfName("WORD"), 0);
  EXPECT_EQ(list.Values("word"), "win=word.exe");
  EXPECT_EQ(list.Values("Excel"), "");
}

// Only a to z fold, so a byte above 127 must match exactly; IndexOf compares whole lines the same
// way.
TEST(StringList, CaseIsIgnoredOnlyForAToZ) {
  TStringList list;
  list.Add("caf\xe9=x");
  EXPECT_EQ(list.IndexOfName("CAF\xe9"), 0);
  EXPECT_EQ(list.IndexOfName("CAF\xc9"), -1);
  EXPECT_EQ(list.IndexOf("CAF\xe9=X"), 0);
}

// Setting an existing name replaces its line in place under the new spelling. An empty value
// deletes the line, and for a missing name adds nothing.
TEST(StringList, SetValueReplacesAppendsOrDeletes) {
  TStringList list;
  list.SetValue("A", "1");
  list.SetValue("B", "2");
  list.SetValue("a", "3");
  list.SetValue("C", "");
  EXPECT_EQ(std::vector<std::string>(list.begin(), list.end()),
            (std::vector<std::string>{"a=3", "B=2"}));
  list.SetValue("b", "");
  EXPECT_EQ(std::vector<std::string>(list.begin(), list.end()),
            (std::vector<std::string>{"a=3"}));
}

// Insert accepts positions up to Count, while Delete and indexing accept only 0 to Count-1.
TEST(StringList, InsertDeleteAndBounds) {
  TStringList list;
  list.Insert(0, "b");
  list.Insert(0, "a");
  list.Insert(2, "c");
  EXPECT_EQ(std::vector<std::string>(list.begin(), list.end()),
            (std::vector<std::string>{"a", "b", "c"}));
  list.Delete(1);
  EXPECT_EQ(list[1], "c");
  EXPECT_THROW(list.Delete(2), EStringListError);
  EXPECT_THROW(list.Insert(3, "x"), EStringListError);
  EXPECT_THROW(static_cast<void>(list[-1]), EStringListError);
  list.Clear();
  EXPECT_EQ(list.Count(), 0);
}

}  // namespace
