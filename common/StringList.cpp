/*
 * Holds the lines in a vector and answers every look-up by a linear scan. IndexOf compares whole
 * lines, while IndexOfName, Values and SetValue split each line at its first "=" and compare only
 * the name part. Case-blind matching goes through SameText, and each indexed access passes
 * CheckIndex first.
 */
#include "common/StringList.h"

#include "common/AnsiText.h"
#include "ports/Exceptions.h"

// The lengths must agree first, so texts that cannot match are never upper-cased; after that both
// are compared upper-cased.
bool SameText(const std::string& a, const std::string& b) {
  return a.size() == b.size() && UpperCase(a) == UpperCase(b);
}

// limit is the highest index allowed: Count()-1 for reading or deleting, Count() for Insert. With
// 3 lines, Insert(3) appends while [3] raises.
void TStringList::CheckIndex(int index, int limit) const {
  if (index < 0 || index > limit)
    throw EStringListError("List index out of bounds (" + std::to_string(index) + ")");
}

const std::string& TStringList::operator[](int index) const {
  CheckIndex(index, Count() - 1);
  return lines_[static_cast<size_t>(index)];
}

std::string& TStringList::operator[](int index) {
  CheckIndex(index, Count() - 1);
  return lines_[static_cast<size_t>(index)];
}

int TStringList::Add(const std::string& line) {
  lines_.push_back(line);
  return Count() - 1;
}

void TStringList::Insert(int index, const std::string& line) {
  CheckIndex(index, Count());
  lines_.insert(lines_.begin() + index, line);
}

void TStringList::Delete(int index) {
  CheckIndex(index, Count() - 1);
  lines_.erase(lines_.begin() + index);
}

int TStringList::IndexOf(const std::string& text) const {
  for (int i = 0; i < Count(); ++i)
    if (SameText(lines_[static_cast<size_t>(i)], text)) return i;
  return -1;
}

std::string TStringList::Names(int index) const {
  const std::string& line = (*this)[index];
  // The line is split at its first "=", so "a=b=c" has the name "a" and the value "b=c".
  const auto equals = line.find('=');
  return equals == std::string::npos ? std::string() : line.substr(0, equals);
}

std::string TStringList::ValueFromIndex(int index) const {
  const std::string& line = (*this)[index];
  const auto equals = line.find('=');
  return equals == std::string::npos ? std::string() : line.substr(equals + 1);
}

int TStringList::IndexOfName(const std::string& name) const {
  for (int i = 0; i < Count(); ++i) {
    const std::string& line = lines_[static_cast<size_t>(i)];
    const auto equals = line.find('=');
    if (equals != std::string::npos && SameText(line.substr(0, equals), name)) return i;
  }
  return -1;
}

std::string TStringList::Values(const std::string& name) const {
  const int index = IndexOfName(name);
  return index < 0 ? std::string() : ValueFromIndex(index);
}

// The name is written as passed, so SetValue("PATH","x") turns "Path=y" into "PATH=x". An empty
// value removes only the first matching line, and a later duplicate then answers Values.
void TStringList::SetValue(const std::string& name, const std::string& value) {
  const int index = IndexOfName(name);
  if (value.empty()) {
    if (index >= 0) Delete(index);
  } else if (index >= 0) {
    lines_[static_cast<size_t>(index)] = name + "=" + value;
  } else {
    Add(name + "=" + value);
  }
}
