// The sort key of an entry, built as the platform builds it: the primary weights of all
// characters, then their diacritic weights, then their case/width weights (each level with its
// trailing "none" weights dropped), then the special characters with their positions.
#include "tests/unit/admin/setup/SortedListOrder.h"

#include "tests/unit/admin/setup/AnsiSortWeights.h"

namespace setup {
namespace {

constexpr char kLevelSeparator = '\x01';
constexpr char kNoWeight = '\x02';

void DropTrailingNone(std::string& level) {
  while (!level.empty() && level.back() == kNoWeight) level.pop_back();
}

}  // namespace

std::string ListSortKey(const std::string& entry) {
  std::string primary, diacritics, widths, specials;
  primary.reserve(2 * entry.size() + 2);
  diacritics.reserve(entry.size() + 2);
  widths.reserve(entry.size() + 2);
  for (const char c : entry) {
    const CharSortWeights& w = kAnsiSortWeights[static_cast<unsigned char>(c)];
    if (w.special[0] != 0) {
      // Position = the number of primary elements before it, stored so that an earlier
      // position sorts after a later one.
      const unsigned position = 0xFFFF - static_cast<unsigned>(primary.size() / 2);
      specials += static_cast<char>(position >> 8 & 0xFF);
      specials += static_cast<char>(position & 0xFF);
      specials += static_cast<char>(w.special[0]);
      specials += static_cast<char>(w.special[1]);
    }
    for (int i = 0; i < w.elementCount; ++i) {
      const SortElement& e = w.elements[i];
      primary += static_cast<char>(e.script);
      primary += static_cast<char>(e.letter);
      diacritics += static_cast<char>(e.diacritic);
      widths += static_cast<char>(e.width);
    }
  }
  DropTrailingNone(diacritics);
  DropTrailingNone(widths);
  return primary + kLevelSeparator + diacritics + kLevelSeparator + widths + kLevelSeparator +
         kLevelSeparator + specials;
}

int CompareListEntries(const std::string& a, const std::string& b) {
  // std::string compares its bytes as unsigned characters.
  return ListSortKey(a).compare(ListSortKey(b));
}

int SortedInsertIndex(const std::vector<std::string>& entries, const std::string& entry) {
  // The list box's binary search: stop at the first equal entry met, else the end of the range.
  const std::string key = ListSortKey(entry);
  int low = 0;
  int high = static_cast<int>(entries.size()) - 1;
  while (low <= high) {
    const int middle = (low + high) / 2;
    const int order = ListSortKey(entries[static_cast<size_t>(middle)]).compare(key);
    if (order == 0) return middle;
    if (order > 0)
      high = middle - 1;
    else
      low = middle + 1;
  }
  return low;
}

}  // namespace setup
