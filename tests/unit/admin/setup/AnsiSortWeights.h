// The sort weights of Windows-1252 characters that the sorted list boxes' order is built from
// (see SortedListOrder.h).
#pragma once

#include <array>
#include <cstdint>

namespace setup {

// One primary element of a character: its script and letter weight (compared first, over the
// whole entry), then its diacritic weight, then its case/width weight (2 means "none").
struct SortElement {
  uint8_t script;
  uint8_t letter;
  uint8_t diacritic;
  uint8_t width;
};

// A character has either one or two primary elements (ligatures such as "AE" count as two
// letters), or none: then it is a special character with a weight of its own, or ignored
// altogether (the soft hyphen).
struct CharSortWeights {
  uint8_t elementCount;
  std::array<uint8_t, 2> special;  // both zero when the character is not special
  SortElement elements[2];
};

extern const std::array<CharSortWeights, 256> kAnsiSortWeights;

}  // namespace setup
