// One persistent field of resultsTbl: the current row's value of one column, held in the
// programs' ANSI text. A text assigned to a string field is kept whole, except UserName's, which
// is cut to the column's width (in ANSI characters, before any conversion) without a message;
// Verification is a 16-bit signed integer.
//
// Reading a field of a closed table or of a table without a current row gives an empty text
// (AsString, Text) or 0 (AsInteger) and raises nothing. Assigning raises EDatabaseError unless
// the table is in edit or insert mode (Append or Edit).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "db/ResultsSchema.h"

class TTable;

// Verification from its editing text: nullopt for "", the number for a decimal text; raises
// EDatabaseError "'x' is not a valid integer value" or the field's range error.
std::optional<int16_t> ParseSmallIntText(const std::string& text, const std::string& fieldName);

class TField {
public:
  TField(TTable& table, const results_schema::Column& column);
  TField(const TField&) = delete;
  TField& operator=(const TField&) = delete;

  const std::string& FieldName() const { return name_; }
  bool IsString() const { return kind_ == results_schema::ColumnKind::Text; }
  size_t Size() const { return width_; }  // the text column's display width; 0 for Verification
  bool IsNull() const { return isNull_; }

  // A string field's text ("" for null); Verification in decimal ("" for null). The reference
  // stays valid until the next move or assignment of this field.
  const std::string& AsString() const;
  // Verification's value (0 for null); a string field's text as a number ("" or null give 0;
  // raises EDatabaseError "'x' is not a valid integer value" otherwise).
  int AsInteger() const;
  // The text for editing and for the clipboard: a string field's value, Verification in decimal,
  // "" when there is no value.
  std::string Text() const;

  // Sets the value. String field: whole, or cut to Size() characters for the field that cuts
  // (CutToSize). Verification from text: "" makes it null, a decimal number is stored, anything
  // else raises EDatabaseError "'x' is not a valid integer value"; outside -32768..32767 raises
  // EDatabaseError "70000 is not a valid value for field 'Verification'. The allowed range is
  // -32768 to 32767".
  void SetAsString(const std::string& text);
  // The text as SetAsString stores it in a string field: UserName cut to Size() characters,
  // the programs' ANSI characters, before the table converts it to UTF-8; the other fields'
  // texts whole. A statement that looks for a stored name binds this, not the longer text.
  // Verification's text is returned whole.
  std::string CutToSize(const std::string& text) const;
  void SetAsInteger(int value);
  void SetText(const std::string& text) { SetAsString(text); }
  void Clear();  // sets null

  // For TTable --------------------------------------------------------------------------------
  void LoadText(const char* data, size_t size);   // string field, ANSI already
  void MarkNotNull() { isNull_ = false; }         // after Buffer() was filled
  void LoadInteger(int64_t value);
  void LoadNull();
  std::string& Buffer() { return value_; }        // the ANSI text as held
  int64_t IntegerValue() const { return integer_; }
  bool Modified() const { return modified_; }
  void ResetModified() { modified_ = false; }

private:
  void CheckEditable() const;
  size_t StoredLength(const std::string& text) const;
  void Assign();

  TTable& table_;
  std::string name_;
  results_schema::ColumnKind kind_;
  size_t width_;
  bool cutsToWidth_;
  std::string value_;         // text value; for Verification its decimal text, kept in step
  int64_t integer_ = 0;
  bool isNull_ = true;
  bool modified_ = false;
};
