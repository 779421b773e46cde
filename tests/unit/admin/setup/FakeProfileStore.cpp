/*
 * An in-memory profile store that answers the profile functions' reads and writes. Each file is an
 * ordered list of sections, each section an ordered list of keys, and names are matched after
 * folding "a" to "z" to upper case. FindKey caches, per file and folded section name, an index of
 * folded key names that is built on first use. Reads return every name or line of the first
 * matching section, cut down to the caller's buffer by Fit. Writes and erases are logged first,
 * then pass through Allowed, so a failed one is still recorded.
 */
#include "tests/unit/admin/setup/FakeProfileStore.h"

#include <algorithm>

namespace {

// Section and key names match without regard to the case of "a" to "z".
bool SameName(const std::string& a, const std::string& b) {
  auto fold = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (fold(a[i]) != fold(b[i])) return false;
  return true;
}

std::string Folded(std::string name) {
  for (char& c : name)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return name;
}

// Names as a buffer of bufferBytes takes them: each name and a zero byte, a second zero byte
// ending the list; what does not fit is lost, the last name fetched cut short.
std::vector<std::string> Fit(const std::vector<std::string>& all, size_t bufferBytes,
                             bool* complete) {
  std::vector<std::string> names;
  bool fitted = true;
  // One byte is kept back for the zero that ends the list. Each name takes its length plus its own
  // zero.
  size_t room = bufferBytes - 1;
  for (const auto& name : all) {
    if (name.size() + 1 <= room) {
      names.push_back(name);
      room -= name.size() + 1;
      continue;
    }
    // Trace with bufferBytes 10 and names "abc" and "defgh". Room starts at 9, and "abc" leaves 5.
    // "defgh" needs 6, so it is cut to "defg", which leaves a byte for its zero.
    if (room > 1) names.push_back(name.substr(0, room - 1));
    fitted = false;
    break;
  }
  if (complete) *complete = fitted;
  return names;
}

// The longest key or value that the profile functions take: a longer one is not found by name,
// and is written as question marks.
constexpr size_t kLongestText = 32766;

}  // namespace

FakeProfileStore::Section* FakeProfileStore::Find(const std::string& file,
                                                  const std::string& section) {
  auto f = files_.find(file);
  if (f == files_.end()) return nullptr;
  for (auto& s : f->second)
    if (SameName(s.name, section)) return &s;
  return nullptr;
}

FakeProfileStore::Key* FakeProfileStore::FindKey(const std::string& file, Section& section,
                                              const std::string& key) {
  // Keyed by the folded section name, so every copy of a repeated section shares one cache. The
  // cache is built from the copy passed in, which is the first copy that Find returns.
  KeyIndex& index = indexes_[file][Folded(section.name)];
  if (index.empty())
    for (size_t i = 0; i < section.keys.size(); ++i) index.emplace(Folded(section.keys[i].name), i);
  const auto found = index.find(Folded(key));
  return found == index.end() ? nullptr : &section.keys[found->second];
}

std::string FakeProfileStore::ReadValue(const std::string& file, const std::string& section,
                                        const std::string& key, const std::string& defaultValue,
                                        size_t bufferBytes) {
  std::string value = defaultValue;
  if (Section* s = Find(file, section); s && key.size() <= kLongestText)
    if (const Key* k = FindKey(file, *s, key)) value = k->value;
  // The default value is cut too. The buffer's last byte holds the terminating zero.
  return value.substr(0, bufferBytes - 1);
}

std::vector<std::string> FakeProfileStore::ReadKeyNames(const std::string& file,
                                                        const std::string& section,
                                                        size_t bufferBytes, bool* complete) {
  std::vector<std::string> names;
  if (const Section* s = Find(file, section))
    for (const auto& k : s->keys) names.push_back(k.name);
  return Fit(names, bufferBytes, complete);
}

std::vector<std::string> FakeProfileStore::ReadSectionLines(const std::string& file,
                                                            const std::string& section,
                                                            size_t bufferBytes, bool* complete) {
  std::vector<std::string> lines;
  if (const Section* s = Find(file, section))
    for (const auto& k : s->keys) lines.push_back(k.name + "=" + k.value);
  return Fit(lines, bufferBytes, complete);
}

std::vector<std::string> FakeProfileStore::ReadSectionNames(const std::string& file,
                                                            size_t bufferBytes, bool* complete) {
  std::vector<std::string> names;
  if (auto f = files_.find(file); f != files_.end())
    for (const auto& s : f->second) names.push_back(s.name);
  return Fit(names, bufferBytes, complete);
}

// While failFrom is negative the counter does not move. With failFrom 3, calls 0, 1 and 2 pass and
// every later call fails.
bool FakeProfileStore::Allowed() { return failFrom < 0 || calls_++ < failFrom; }

bool FakeProfileStore::WriteValue(const std::string& file, const std::string& section,
                                  const std::string& givenKey, const std::string& givenValue) {
  // The entry is logged before the failure check, so refused writes also appear in the log.
  log.push_back("write " + section + " " + givenKey + "=" + givenValue);
  if (!Allowed()) return false;
  const std::string key = givenKey.size() > kLongestText ? "??" : givenKey;
  const std::string value = givenValue.size() > kLongestText ? "?" : givenValue;
  Section* s = Find(file, section);
  if (!s) {
    files_[file].push_back({section, {}});
    // The new section goes at the file's end, and the pointer is taken only after the push.
    s = &files_[file].back();
  }
  if (Key* k = FindKey(file, *s, key)) {
    k->value = value;
    return true;
  }
  s->keys.push_back({key, value});
  // The FindKey call above has already built this section's index, so the new key only needs to be
  // added to it.
  indexes_[file][Folded(s->name)].emplace(Folded(key), s->keys.size() - 1);
  return true;
}

bool FakeProfileStore::EraseSection(const std::string& file, const std::string& section) {
  log.push_back("erase " + section);
  if (!Allowed()) return false;
  auto f = files_.find(file);
  // Erasing from a file that does not exist counts as success.
  if (f == files_.end()) return true;
  // The cached index is dropped, so the next FindKey rebuilds it from whichever copy is first
  // after this erase.
  indexes_[file].erase(Folded(section));
  auto& sections = f->second;
  const auto first = std::find_if(sections.begin(), sections.end(),
                                  [&](const Section& s) { return SameName(s.name, section); });
  if (first != sections.end()) sections.erase(first);
  return true;
}

std::string FakeProfileStore::Text(const std::string& file) const {
  std::string text;
  auto f = files_.find(file);
  if (f == files_.end()) return text;
  for (const auto& s : f->second) {
    text += "[" + s.name + "]\n";
    for (const auto& k : s.keys) text += k.name + "=" + k.value + "\n";
  }
  return text;
}
