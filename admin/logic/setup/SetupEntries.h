// The entry rules of the Scan Setup page: how an Ignore List entry and an EXE names entry are
// made from what the operator typed, which message refuses an input, and how an EXE names
// entry is split into the settings file's key and value.
//
// Texts are taken exactly as typed: nothing is trimmed and an entry equal to one already in a
// list is made all the same. Inputs that the settings file could not give back are refused
// beyond the missing ones:
// - a key ends at its first "=", so an Ignore List entry holding "=" would come back as its
//   text up to the "=" (and ignore far more than was asked), and an application name beginning
//   with "=" would leave the EXE names line without a key;
// - a line ends at CR or LF, so a text holding one would come back as two other lines (the
//   second could ignore a whole maker);
// - the profile functions store no text (key or value) of more than kMaxSettingsText
//   characters whole: a longer one is written as other bytes, or not at all, while the write
//   reports success.
#pragma once

#include <cstddef>
#include <string>

namespace setup {

// The longest key or value that the profile functions write whole, and the longest key that
// they find by name.
inline constexpr size_t kMaxSettingsText = 32766;

inline constexpr const char* kErrorCaption = "ERROR";
inline constexpr const char* kMakerMissing = "You must enter an Application Maker";
inline constexpr const char* kApplicationMissing = "You must enter an Application name";
inline constexpr const char* kExeNameMissing = "You must enter an EXE file name";
inline constexpr const char* kIgnoreEntryHoldsEquals = "An Ignore List entry can't contain \"=\"";
inline constexpr const char* kIgnoreEntryHoldsLineBreak =
    "An Ignore List entry can't contain a line break";
inline constexpr const char* kIgnoreEntryTooLong =
    "An Ignore List entry can't be longer than 32766 characters";
inline constexpr const char* kApplicationBeginsWithEquals =
    "An Application name can't begin with \"=\"";
inline constexpr const char* kApplicationHoldsLineBreak =
    "An Application name can't contain a line break";
inline constexpr const char* kExeNameHoldsLineBreak = "An EXE file name can't contain a line break";
inline constexpr const char* kApplicationTooLong =
    "An Application name can't be longer than 32766 characters";
inline constexpr const char* kExeNameTooLong =
    "An EXE file name can't be longer than 32766 characters";
inline constexpr const char* kDistributionTooLong =
    "A Distribution tag can't be longer than 32766 characters";

// A new entry, or the message that refuses the input (then entry is empty).
struct EntryResult {
  std::string entry;
  const char* refusal = nullptr;
  bool Accepted() const { return refusal == nullptr; }
};

// The page's Add: the maker alone, or maker + "\" + application when the application is not
// empty. Refused when the maker is empty (kMakerMissing), else when the entry holds "="
// (kIgnoreEntryHoldsEquals), CR or LF (kIgnoreEntryHoldsLineBreak), or is longer than
// kMaxSettingsText (kIgnoreEntryTooLong).
EntryResult IgnoreListEntry(const std::string& maker, const std::string& application);

// The grid's "Add to Ignore List": appMaker + "\" + appName, neither tested for emptiness.
// Refused as the page's entry is when it holds "=", CR or LF, or is too long.
EntryResult GridIgnoreListEntry(const std::string& appMaker, const std::string& appName);

// application + "=" + exeName. Refused, one message at most, in this order: the application
// empty (kApplicationMissing), the executable name empty (kExeNameMissing), the application
// beginning with "=" (kApplicationBeginsWithEquals), CR or LF in the application
// (kApplicationHoldsLineBreak) or in the executable name (kExeNameHoldsLineBreak), the key
// longer than kMaxSettingsText (kApplicationTooLong), the value longer (kExeNameTooLong). An
// application holding "=" further on is accepted; key and value are those of
// SplitExeNamesEntry.
EntryResult ExeNamesEntry(const std::string& application, const std::string& exeName);

// Whether the distribution tag can be written whole (not longer than kMaxSettingsText).
bool DistributionFits(const std::string& tag);

// The message that refuses an entry already in its list when the list is saved, because the
// settings file can't hold it whole; nullptr when it fits. The page refuses such entries at Add,
// but a file edited by hand can hold longer keys and values, and loading shows them.
// An Ignore List entry longer than kMaxSettingsText: kIgnoreEntryTooLong.
const char* IgnoreEntryLengthRefusal(const std::string& entry);
// An EXE names entry whose key (SplitExeNamesEntry) is longer: kApplicationTooLong; else whose
// value is longer: kExeNameTooLong.
const char* ExeNamesEntryLengthRefusal(const std::string& entry);

// An EXE names entry as the settings file stores it: key = the text before the first "=",
// value = the text after it (further "=" stay in the value). Without "=" the whole entry is the
// key and the value is empty.
struct ExeNamesLine {
  std::string key;
  std::string value;
};
ExeNamesLine SplitExeNamesEntry(const std::string& entry);

}  // namespace setup
