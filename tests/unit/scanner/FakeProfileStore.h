// An in-memory stand-in for the profile functions: files of sections of key=value lines, kept
// in file order; sections and keys match without regard to case; the buffer limits are those of
// GetPrivateProfileStringA; a section that stands twice is erased one copy per call, as the profile
// functions do. Writes can be made to fail.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "common/StringList.h"
#include "ports/ProfileStore.h"

class FakeProfileStore : public ProfileStore {
public:
  struct Section {
    std::string Name;
    std::vector<std::pair<std::string, std::string>> Lines;
  };

  // Appends a further copy of a section with these lines, as a file edited by hand may hold.
  void AddSectionCopy(const std::string& file, const std::string& section,
                      std::vector<std::pair<std::string, std::string>> lines) {
    files_[UpperKey(file)].push_back({section, std::move(lines)});
  }

  // Appends a raw line to a section (made when missing), duplicates allowed.
  void AddLine(const std::string& file, const std::string& section, const std::string& key,
               const std::string& value) {
    SectionOf(file, section, true)->Lines.emplace_back(key, value);
  }

  std::string ReadValue(const std::string& file, const std::string& section,
                        const std::string& key, const std::string& defaultValue,
                        size_t bufferBytes) override {
    const Section* found = SectionOf(file, section, false);
    if (found)
      for (const auto& [name, value] : found->Lines)
        if (SameText(name, key)) return value.substr(0, bufferBytes - 1);
    return defaultValue.substr(0, bufferBytes - 1);
  }

  std::vector<std::string> ReadKeyNames(const std::string& file, const std::string& section,
                                        size_t bufferBytes, bool* complete) override {
    std::vector<std::string> names;
    if (const Section* found = SectionOf(file, section, false))
      for (const auto& line : found->Lines) names.push_back(line.first);
    return Fit(names, bufferBytes, complete);
  }

  std::vector<std::string> ReadSectionLines(const std::string& file, const std::string& section,
                                            size_t bufferBytes, bool* complete) override {
    std::vector<std::string> lines;
    if (const Section* found = SectionOf(file, section, false))
      for (const auto& [name, value] : found->Lines) lines.push_back(name + "=" + value);
    return Fit(lines, bufferBytes, complete);
  }

  std::vector<std::string> ReadSectionNames(const std::string& file, size_t bufferBytes,
                                            bool* complete) override {
    std::vector<std::string> names;
    for (const auto& s : files_[UpperKey(file)]) names.push_back(s.Name);
    return Fit(names, bufferBytes, complete);
  }

  bool WriteValue(const std::string& file, const std::string& section, const std::string& key,
                  const std::string& value) override {
    if (FailWrites) return false;
    Section* target = SectionOf(file, section, true);
    for (auto& line : target->Lines)
      if (SameText(line.first, key)) {
        line.second = value;
        return true;
      }
    target->Lines.emplace_back(key, value);
    return true;
  }

  // Removes the first copy only, as the profile functions do.
  bool EraseSection(const std::string& file, const std::string& section) override {
    ++Erases;
    if (FailWrites) return false;
    auto& sections = files_[UpperKey(file)];
    for (auto it = sections.begin(); it != sections.end(); ++it)
      if (SameText(it->Name, section)) {
        sections.erase(it);
        return true;
      }
    return true;
  }

  const Section* Find(const std::string& file, const std::string& section) {
    return SectionOf(file, section, false);
  }

  // The file's sections in file order, copies included.
  std::vector<std::string> SectionNames(const std::string& file) {
    std::vector<std::string> names;
    for (const auto& s : files_[UpperKey(file)]) names.push_back(s.Name);
    return names;
  }

  bool FailWrites = false;
  int Erases = 0;

private:
  // Names as a buffer of bufferBytes takes them: each name and a zero byte, one more zero byte
  // ending the list; names that do not fit are lost, the last one fetched cut short.
  static std::vector<std::string> Fit(const std::vector<std::string>& all, size_t bufferBytes,
                                      bool* complete) {
    std::vector<std::string> names;
    bool fitted = true;
    size_t used = 0;
    for (const std::string& name : all) {
      if (used + name.size() + 1 <= bufferBytes - 1) {
        names.push_back(name);
        used += name.size() + 1;
        continue;
      }
      fitted = false;
      if (bufferBytes >= used + 3) names.push_back(name.substr(0, bufferBytes - 2 - used));
      break;
    }
    if (complete) *complete = fitted;
    return names;
  }

  static std::string UpperKey(const std::string& text) {
    std::string upper = text;
    for (char& c : upper)
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return upper;
  }

  Section* SectionOf(const std::string& file, const std::string& section, bool make) {
    auto& sections = files_[UpperKey(file)];
    for (auto& s : sections)
      if (SameText(s.Name, section)) return &s;
    if (!make) return nullptr;
    sections.push_back({section, {}});
    return &sections.back();
  }

  std::map<std::string, std::vector<Section>> files_;
};
