// A persistent field of resultsTbl: UserName's cut, the 16-bit range of Verification, null values.
#include "db/Field.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "db/Table.h"
#include "ports/Exceptions.h"

namespace {

// A shared empty text that AsString returns by reference when there is no value to show.
const std::string kEmpty;

[[noreturn]] void RaiseNotAnInteger(const std::string& text) {
  throw EDatabaseError("'" + text + "' is not a valid integer value");
}

// Accepts an optional leading "+" (which from_chars alone rejects) or "-", then digits only. "+12"
// gives 12, while "", "+", " 12" and "12a" raise, as does a value beyond the 64-bit range.
int64_t ParseInteger(const std::string& text) {
  int64_t value = 0;
  const char* begin = text.data();
  const char* end = text.data() + text.size();
  if (begin != end && *begin == '+') ++begin;
  const auto [ptr, ec] = std::from_chars(begin, end, value);
  if (ec != std::errc() || ptr != end || begin == end) RaiseNotAnInteger(text);
  return value;
}

[[noreturn]] void RaiseOutOfRange(int64_t value, const std::string& fieldName) {
  throw EDatabaseError(std::to_string(value) + " is not a valid value for field '" + fieldName +
                       "'. The allowed range is -32768 to 32767");
}

}  // namespace

// Only "" means null; "70000" parses to 70000 and then fails the 16-bit check, with the field's
// name in the message.
std::optional<int16_t> ParseSmallIntText(const std::string& text, const std::string& fieldName) {
  if (text.empty()) return std::nullopt;
  const int64_t value = ParseInteger(text);
  if (value < std::numeric_limits<int16_t>::min() || value > std::numeric_limits<int16_t>::max())
    RaiseOutOfRange(value, fieldName);
  return static_cast<int16_t>(value);
}

TField::TField(TTable& table, const results_schema::Column& column)
    : table_(table),
      name_(column.Name),
      kind_(column.Kind),
      width_(column.Width),
      cutsToWidth_(column.CutToWidth) {}

const std::string& TField::AsString() const {
  if (!table_.Active() || isNull_) return kEmpty;
  return value_;
}

// For a string field the text must fit an int. "3000000000" parses as 64-bit but raises the
// not-a-valid-integer error, not a range error.
int TField::AsInteger() const {
  if (!table_.Active() || isNull_) return 0;
  if (!IsString()) return static_cast<int>(integer_);
  if (value_.empty()) return 0;
  const int64_t value = ParseInteger(value_);
  if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
    RaiseNotAnInteger(value_);
  return static_cast<int>(value);
}

std::string TField::Text() const { return AsString(); }

void TField::CheckEditable() const { table_.CheckEditMode(); }

void TField::Assign() {
  isNull_ = false;
  modified_ = true;
}

// Only a string field that cuts is shortened: a 20-character UserName keeps its first 16, and
// every other field keeps the whole text.
size_t TField::StoredLength(const std::string& text) const {
  return IsString() && cutsToWidth_ ? std::min(text.size(), width_) : text.size();
}

std::string TField::CutToSize(const std::string& text) const {
  return text.substr(0, StoredLength(text));
}

void TField::SetAsString(const std::string& text) {
  CheckEditable();
  if (IsString()) {
    value_.assign(text, 0, StoredLength(text));
    Assign();
    return;
  }
  // Verification goes through SetAsInteger or Clear, so the range check and the modified flag are
  // applied in one place.
  const auto value = ParseSmallIntText(text, name_);
  if (value)
    SetAsInteger(*value);
  else
    Clear();
}

void TField::SetAsInteger(int value) {
  CheckEditable();
  if (IsString()) {
    // A string field stores the decimal text, so 42 becomes "42", subject to the same cut.
    SetAsString(std::to_string(value));
    return;
  }
  if (value < std::numeric_limits<int16_t>::min() || value > std::numeric_limits<int16_t>::max())
    RaiseOutOfRange(value, name_);
  LoadInteger(value);
  modified_ = true;
}

void TField::Clear() {
  CheckEditable();
  LoadNull();
  modified_ = true;
}

// The Load methods fill the field from a read row and leave modified_ alone. Only the Set methods
// and Clear mark a field modified.
void TField::LoadText(const char* data, size_t size) {
  value_.assign(data, size);
  isNull_ = false;
}

void TField::LoadInteger(int64_t value) {
  integer_ = value;
  // Kept in step so that AsString can hand out a reference; no allocation for short numbers.
  char digits[24];
  // 24 characters hold any int64, whose longest decimal form, sign included, is 20 characters.
  const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, value);
  value_.assign(digits, end);
  isNull_ = false;
}

void TField::LoadNull() {
  value_.clear();
  integer_ = 0;
  isNull_ = true;
}
