// The entry rules of the Scan Setup page: how an Ignore List entry and an EXE names entry are
// made from what the operator typed, which message refuses an input, and how an EXE names
// entry is split into the settings file's key and value.
//
// Texts are taken exactly as typed: nothing is trimmed and an entry equal to one already in a
// list is made all the same. Two inputs are refused beyond the missing ones, because the
// settings file could not give them back: a key ends at its first "=", so an Ignore List entry
// holding "=" would come back as its text up to the "=" (and ignore far more than was asked),
// and an application name beginning with "=" would leave the EXE names line without a key.
#pragma once

#include <string>

namespace setup {

inline constexpr const char* kErrorCaption = "ERROR";
inline constexpr const char* kMakerMissing = "You must enter an Application Maker";
inline constexpr const char* kApplicationMissing = "You must enter an Application name";
inline constexpr const char* kExeNameMissing = "You must enter an EXE file name";
inline constexpr const char* kIgnoreEntryHoldsEquals = "An Ignore List entry can't contain \"=\"";
inline constexpr const char* kApplicationBeginsWithEquals =
    "An Application name can't begin with \"=\"";

// A new entry, or the message that refuses the input (then entry is empty).
struct EntryResult {
  std::string entry;
  const char* refusal = nullptr;
  bool Accepted() const { return refusal == nullptr; }
};

// The page's Add: the maker alone, or maker + "\" + application when the application is not
// empty. Refused when the maker is empty (kMakerMissing), or when the entry holds "="
// (kIgnoreEntryHoldsEquals).
EntryResult IgnoreListEntry(const std::string& maker, const std::string& application);

// The grid's "Add to Ignore List": appMaker + "\" + appName, neither tested for emptiness.
// Refused only when the entry holds "=" (kIgnoreEntryHoldsEquals).
EntryResult GridIgnoreListEntry(const std::string& appMaker, const std::string& appName);

// application + "=" + exeName. Refused, one message at most and the application's first, when
// the application is empty (kApplicationMissing), else when the executable name is empty
// (kExeNameMissing), else when the application begins with "=" (kApplicationBeginsWithEquals).
// An application holding "=" further on is accepted; see SplitExeNamesEntry.
EntryResult ExeNamesEntry(const std::string& application, const std::string& exeName);

// An EXE names entry as the settings file stores it: key = the text before the first "=",
// value = the text after it (further "=" stay in the value). Without "=" the whole entry is the
// key and the value is empty.
struct ExeNamesLine {
  std::string key;
  std::string value;
};
ExeNamesLine SplitExeNamesEntry(const std::string& entry);

}  // namespace setup
