// The sorted list boxes' order: entries added one by one end up where the platform's sorted
// list box puts them. The expected orders were taken from the platform's list box itself.
#include "tests/unit/admin/setup/SortedListOrder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

std::vector<std::string> AddAll(const std::vector<std::string>& additions) {
  std::vector<std::string> box;
  for (const auto& entry : additions)
    box.insert(box.begin() + setup::SortedInsertIndex(box, entry), entry);
  return box;
}

TEST(SortedListOrder, SettingsEntriesInTheListBoxOrder) {
  // Added in this order (Windows-1252 text)...
  const std::vector<std::string> additions = {
      "Acme", "Microsoft\\Office\\Word", "AcmeSoft", "acme", "Acme\\Editor", "Microsoft",
      "Microsoft Corporation", "7-Zip", "Adobe Systems", "Editor=editor.exe",
      "editor=EDIT.EXE", "Zeta", "_Internal", "O'Reilly", "co-op", "coop", "Coop", "ACME",
      "Acme Soft", "Acme2", "acme\\editor", "\xC9" "dition", "Edition", "Stra\xDF" "e",
      "Strasse", "Acme\\Editor"};
  // ...the list box shows them so: case ignored, an equal entry put before the equal one that
  // the search met, blanks and "\" before digits and letters, the hyphen and apostrophe
  // counting last, accents after the plain letter, "ß" as "ss".
  const std::vector<std::string> shown = {
      "_Internal", "7-Zip", "acme", "ACME", "Acme", "Acme Soft", "Acme\\Editor",
      "acme\\editor", "Acme\\Editor", "Acme2", "AcmeSoft", "Adobe Systems", "Coop", "coop",
      "co-op", "Edition", "\xC9" "dition", "editor=EDIT.EXE", "Editor=editor.exe",
      "Microsoft", "Microsoft Corporation", "Microsoft\\Office\\Word", "O'Reilly", "Strasse",
      "Stra\xDF" "e", "Zeta"};
  EXPECT_EQ(AddAll(additions), shown);
}

TEST(SortedListOrder, CompareIgnoresCaseOnly) {
  EXPECT_EQ(setup::CompareListEntries("ACME\\EDITOR", "acme\\editor"), 0);
  EXPECT_LT(setup::CompareListEntries("Acme", "Acme\\Editor"), 0);
  EXPECT_LT(setup::CompareListEntries("Acme\\Editor", "AcmeSoft"), 0);
  EXPECT_LT(setup::CompareListEntries("e", "\xE9"), 0);
  EXPECT_GT(setup::CompareListEntries("\xE9" "a", "eA"), 0);
  EXPECT_LT(setup::CompareListEntries("\xE9" "a", "eb"), 0);  // letters before accents
  EXPECT_LT(setup::CompareListEntries("", "a"), 0);
}

// Six hundred short entries of mixed letters, accents, ligatures, digits, superscripts,
// blanks, punctuation and control characters, added to the platform's sorted list box in the
// file's "add" order; its "item" lines are the order the box showed afterwards.
TEST(SortedListOrder, ReproducesThePlatformListBoxOnMixedEntries) {
  std::ifstream in(VT_SETUP_TEST_DATA "/wine-sorted-listbox.txt");
  ASSERT_TRUE(in) << "test data missing";
  auto decode = [](const std::string& hex) {
    std::string bytes;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
      bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    return bytes;
  };
  std::vector<std::string> additions, shown;
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string kind, hex;
    words >> kind >> hex;
    if (kind == "add") additions.push_back(decode(hex));
    if (kind == "item") shown.push_back(decode(hex));
  }
  ASSERT_EQ(additions.size(), 600u);
  ASSERT_EQ(shown.size(), additions.size());
  EXPECT_EQ(AddAll(additions), shown);
}

}  // namespace
