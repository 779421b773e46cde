// See SetupEntries.h for the rules.
#include "admin/logic/setup/SetupEntries.h"

namespace setup {
namespace {

EntryResult Refuse(const char* message) { return {std::string(), message}; }

EntryResult Checked(std::string entry) {
  if (entry.find('=') != std::string::npos) return Refuse(kIgnoreEntryHoldsEquals);
  return {std::move(entry), nullptr};
}

}  // namespace

EntryResult IgnoreListEntry(const std::string& maker, const std::string& application) {
  if (maker.empty()) return Refuse(kMakerMissing);
  return Checked(application.empty() ? maker : maker + "\\" + application);
}

EntryResult GridIgnoreListEntry(const std::string& appMaker, const std::string& appName) {
  return Checked(appMaker + "\\" + appName);
}

EntryResult ExeNamesEntry(const std::string& application, const std::string& exeName) {
  if (application.empty()) return Refuse(kApplicationMissing);
  if (exeName.empty()) return Refuse(kExeNameMissing);
  if (application.front() == '=') return Refuse(kApplicationBeginsWithEquals);
  return {application + "=" + exeName, nullptr};
}

ExeNamesLine SplitExeNamesEntry(const std::string& entry) {
  const auto equals = entry.find('=');
  if (equals == std::string::npos) return {entry, std::string()};
  return {entry.substr(0, equals), entry.substr(equals + 1)};
}

}  // namespace setup
