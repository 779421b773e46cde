// The order of the Scan Setup page's sorted list boxes, for the tests' list box that stands in
// for the real control (FakeSetupPage.h); the program itself leaves the order to the control.
// Alphabetical without regard to case, as the platform's sorted list box (LBS_SORT) compares
// entries in the Windows-1252 code page: letters by their base letter first (accented letters
// next to their plain ones, "AE" and "ss" ligatures as two letters), then by accents; blanks
// and punctuation before digits and digits before letters; the apostrophe, the hyphens and
// control characters count only when everything else is equal.
//
// A new entry takes the place that the list box's own binary search gives it: before an equal
// entry when the search meets one, so equal entries (also those that differ only in case)
// stand side by side. A model of a list box that inserts with SortedInsertIndex holds its
// entries in the same order as the real control after the same additions.
#pragma once

#include <string>
#include <vector>

namespace setup {

// The entry's sort key: two entries compare as their keys do, byte by byte (unsigned).
std::string ListSortKey(const std::string& entry);

// Negative, zero or positive as a sorts before, equal to, or after b.
int CompareListEntries(const std::string& a, const std::string& b);

// Where a sorted list box holding entries (in its order) puts entry.
int SortedInsertIndex(const std::vector<std::string>& entries, const std::string& entry);

}  // namespace setup
