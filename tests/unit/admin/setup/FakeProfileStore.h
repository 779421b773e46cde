// An in-memory stand-in for the profile functions: files of ordered sections of ordered keys,
// section and key names matched without regard to case, the reading buffers' limits, a log of
// every write, and writes that can be made to fail (all of them, or from the n-th on). A file
// may hold a section twice: as with the profile functions, reads and writes find its first
// copy, and an erase removes that copy only. Texts of more than 32766 characters behave as
// under Wine: such a key is listed with the section's keys and lines but not found by name (its
// value reads as the default), and a write stores such a key as "??" and such a value as "?",
// reporting success.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "ports/ProfileStore.h"

class FakeProfileStore : public ProfileStore {
public:
  struct Key {
    std::string name;
    std::string value;
  };
  struct Section {
    std::string name;
    std::vector<Key> keys;
  };
  // A section's keys by their upper-cased names (the first of equal names), built on demand.
  using KeyIndex = std::map<std::string, size_t>;
  using File = std::vector<Section>;

  std::string ReadValue(const std::string& file, const std::string& section,
                        const std::string& key, const std::string& defaultValue,
                        size_t bufferBytes) override;
  std::vector<std::string> ReadKeyNames(const std::string& file, const std::string& section,
                                        size_t bufferBytes, bool* complete) override;
  std::vector<std::string> ReadSectionLines(const std::string& file, const std::string& section,
                                            size_t bufferBytes, bool* complete) override;
  std::vector<std::string> ReadSectionNames(const std::string& file, size_t bufferBytes,
                                            bool* complete) override;
  bool WriteValue(const std::string& file, const std::string& section, const std::string& key,
                  const std::string& value) override;
  bool EraseSection(const std::string& file, const std::string& section) override;

  // Puts a file in place as given (keys may repeat, as a hand-edited file may hold them).
  void SetFile(const std::string& file, File contents) {
    files_[file] = std::move(contents);
    indexes_.erase(file);
  }
  bool Exists(const std::string& file) const { return files_.count(file) != 0; }
  // "[Section]\nkey=value\n..." in file order; empty when the file does not exist.
  std::string Text(const std::string& file) const;

  // Every erase ("erase <section>") and write ("write <section> <key>=<value>") asked for,
  // failed ones included.
  std::vector<std::string> log;
  // Writes and erases fail from the one with this number on (0 = the first); -1 never.
  int failFrom = -1;

private:
  bool Allowed();
  Section* Find(const std::string& file, const std::string& section);
  Key* FindKey(const std::string& file, Section& section, const std::string& key);

  std::map<std::string, File> files_;
  std::map<std::string, std::map<std::string, KeyIndex>> indexes_;  // file, section
  int calls_ = 0;
};
