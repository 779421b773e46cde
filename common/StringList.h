// A plain, unsorted list of strings (duplicates kept) with the name=value access the settings
// lists rely on: a line "name=value" has the name before its first "=" and the value after it;
// names match without regard to case ("a" to "z" against "A" to "Z"), as settings keys do.
#pragma once

#include <string>
#include <vector>

class TStringList {
public:
  int Count() const { return static_cast<int>(lines_.size()); }
  // Out-of-range indexes raise EStringListError "List index out of bounds (%d)".
  const std::string& operator[](int index) const;
  std::string& operator[](int index);

  // Appends a line; returns its index.
  int Add(const std::string& line);
  // Inserts a line before index (Count appends).
  void Insert(int index, const std::string& line);
  void Delete(int index);
  void Clear() { lines_.clear(); }

  // Index of the first line equal to text without regard to case; -1 when none.
  int IndexOf(const std::string& text) const;

  // The name of line index: the text before its first "="; empty when it holds none.
  std::string Names(int index) const;
  // The value of line index: the text after its first "="; empty when it holds none.
  std::string ValueFromIndex(int index) const;
  // Index of the first line holding "=" whose name equals name without regard to case; -1
  // when none.
  int IndexOfName(const std::string& name) const;
  // The value of the first line named name; empty when there is none.
  std::string Values(const std::string& name) const;
  // Sets name's line to name=value: replaces the first line of that name in place or appends
  // one; an empty value deletes the first line of that name instead.
  void SetValue(const std::string& name, const std::string& value);

  auto begin() const { return lines_.begin(); }
  auto end() const { return lines_.end(); }

private:
  void CheckIndex(int index, int limit) const;
  std::vector<std::string> lines_;
};

// Equality of two texts without regard to the case of "a" to "z".
bool SameText(const std::string& a, const std::string& b);
