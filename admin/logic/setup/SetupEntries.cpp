// See SetupEntries.h for the rules.
#include "admin/logic/setup/SetupEntries.h"

namespace setup {
namespace {

EntryResult Refuse(const char* message) { return {std::string(), message}; }

bool HoldsLineBreak(const std::string& text) {
  return text.find_first_of("\r\n") != std::string::npos;
}

// The checks run in this order and only the first failing one is reported: an entry holding both
// "=" and a line break gets the "=" message.
EntryResult CheckedIgnoreEntry(std::string entry) {
  if (entry.find('=') != std::string::npos) return Refuse(kIgnoreEntryHoldsEquals);
  if (HoldsLineBreak(entry)) return Refuse(kIgnoreEntryHoldsLineBreak);
  if (const char* refusal = IgnoreEntryLengthRefusal(entry)) return Refuse(refusal);
  return {std::move(entry), nullptr};
}

}  // namespace

// An empty application gives the maker alone: "Acme" and "" give "Acme", while "Acme" and "Tool"
// give "Acme\Tool". The checks apply to the joined text.
EntryResult IgnoreListEntry(const std::string& maker, const std::string& application) {
  if (maker.empty()) return Refuse(kMakerMissing);
  return CheckedIgnoreEntry(application.empty() ? maker : maker + "\\" + application);
}

EntryResult GridIgnoreListEntry(const std::string& appMaker, const std::string& appName) {
  return CheckedIgnoreEntry(appMaker + "\\" + appName);
}

// Only a leading "=" is refused in the application. "a=b" with "x.exe" makes "a=b=x.exe", which
// splits back to key "a" and value "b=x.exe".
EntryResult ExeNamesEntry(const std::string& application, const std::string& exeName) {
  if (application.empty()) return Refuse(kApplicationMissing);
  if (exeName.empty()) return Refuse(kExeNameMissing);
  if (application.front() == '=') return Refuse(kApplicationBeginsWithEquals);
  if (HoldsLineBreak(application)) return Refuse(kApplicationHoldsLineBreak);
  if (HoldsLineBreak(exeName)) return Refuse(kExeNameHoldsLineBreak);
  std::string entry = application + "=" + exeName;
  if (const char* refusal = ExeNamesEntryLengthRefusal(entry)) return Refuse(refusal);
  return {std::move(entry), nullptr};
}

// The limit is inclusive: a tag of exactly 32766 characters fits.
bool DistributionFits(const std::string& tag) { return tag.size() <= kMaxSettingsText; }

const char* IgnoreEntryLengthRefusal(const std::string& entry) {
  return entry.size() > kMaxSettingsText ? kIgnoreEntryTooLong : nullptr;
}

// Length is judged on the split parts, not the whole entry: two 20000-character halves joined by
// "=" pass.
const char* ExeNamesEntryLengthRefusal(const std::string& entry) {
  const ExeNamesLine line = SplitExeNamesEntry(entry);
  if (line.key.size() > kMaxSettingsText) return kApplicationTooLong;
  if (line.value.size() > kMaxSettingsText) return kExeNameTooLong;
  return nullptr;
}

// Without "=" the whole text is the key and the value is empty, so ExeNamesEntryLengthRefusal then
// judges it as a key alone.
ExeNamesLine SplitExeNamesEntry(const std::string& entry) {
  const auto equals = entry.find('=');
  if (equals == std::string::npos) return {entry, std::string()};
  return {entry.substr(0, equals), entry.substr(equals + 1)};
}

}  // namespace setup
