// Query1: one statement with bound parameters on the results database.
#include "db/Query.h"

#include <sqlite3.h>

#include <cctype>

#include "db/AnsiColumns.h"
#include "ports/Exceptions.h"

// Every line, the last included, ends in CR LF, so ["a","b"] gives "a\r\nb\r\n"; Prepare compares
// exactly this text.
std::string TStrings::Text() const {
  std::string text;
  for (const auto& line : lines_) {
    text += line;
    text += "\r\n";
  }
  return text;
}

TQuery::TQuery(Database& database, std::string name)
    : database_(database), name_(std::move(name)) {}

TQuery::~TQuery() = default;

TStrings& TQuery::SQL() { return sql_; }

void TQuery::Prepare() {
  const std::string text = sql_.Text();
  // Re-prepares only when the joined text differs from the last prepared one. Re-preparing
  // rebuilds params_, which drops every bound value.
  if (statement_ && text == preparedText_) return;
  // Cleared first, so a failing prepare leaves no statement or parameters from the earlier text.
  statement_ = {};
  params_.clear();
  preparedText_.clear();
  sqlite3* db = database_.Handle();
  sqlite3_stmt* stmt = nullptr;
  const char* tail = nullptr;
  if (sqlite3_prepare_v2(db, text.c_str(), static_cast<int>(text.size()), &stmt, &tail) !=
      SQLITE_OK)
    database_.RaiseEngineError();
  SqliteStatement prepared(stmt);
  // One statement and nothing else: a second one behind it would run unseen.
  for (const char* p = tail; p && *p; ++p) {
    if (!std::isspace(static_cast<unsigned char>(*p)) && *p != ';')
      database_.RaiseEngineError(name_ + ": the statement text holds more than one statement");
  }
  // SQLite yields no statement for text that holds only whitespace or comments.
  if (!stmt) database_.RaiseEngineError(name_ + ": no statement text");
  const int count = sqlite3_bind_parameter_count(stmt);
  for (int i = 1; i <= count; ++i) {
    const char* name = sqlite3_bind_parameter_name(stmt, i);
    // ":UserName" becomes "UserName"; "?1" is emptied by the next line, and an anonymous "?" has
    // no name, so both are reachable only through Params.
    std::string plain = name ? name + 1 : "";  // drop the ":", "@", "$" or "?" prefix
    if (name && name[0] == '?') plain.clear();
    params_.emplace_back(plain);
  }
  statement_ = std::move(prepared);
  preparedText_ = text;
}

int TQuery::ParamCount() {
  Prepare();
  return static_cast<int>(params_.size());
}

TParam& TQuery::Params(int index) {
  Prepare();
  if (index < 0 || index >= static_cast<int>(params_.size()))
    throw EDatabaseError(name_ + ": List index out of bounds (" + std::to_string(index) + ")");
  return params_[static_cast<size_t>(index)];
}

TParam& TQuery::ParamByName(const std::string& name) {
  Prepare();
  for (auto& param : params_)
    if (!param.Name().empty() && param.Name() == name) return param;
  throw EDatabaseError(name_ + ": Parameter '" + name + "' not found");
}

void TQuery::ExecSQL() {
  Prepare();
  database_.CheckTransactionAlive();
  sqlite3_stmt* stmt = statement_.get();
  // Reset comes before binding because bindings cannot change while an earlier run is in progress.
  // scratch keeps each converted UTF-8 text alive until the steps are done.
  sqlite3_reset(stmt);
  std::vector<std::string> scratch(params_.size());
  for (size_t i = 0; i < params_.size(); ++i) {
    const TParam& param = params_[i];
    const int index = static_cast<int>(i) + 1;
    if (!param.bound_)
      sqlite3_bind_null(stmt, index);
    else if (param.integer_)
      sqlite3_bind_int64(stmt, index, *param.integer_);
    else
      BindAnsiText(stmt, index, param.text_, database_.Codec(), scratch[i]);
  }
  int rc;
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
  }
  // Reset and unbind before the error check, so the statement keeps no pointers into scratch or
  // the parameters' texts after this returns.
  sqlite3_reset(stmt);
  sqlite3_clear_bindings(stmt);
  if (rc != SQLITE_DONE) database_.RaiseEngineError();
  rowsAffected_ = sqlite3_changes(database_.Handle());
  // A writing statement always raises the generation, so readers re-seek even when no row changed;
  // observers are told only when rows changed.
  if (!sqlite3_stmt_readonly(stmt)) {
    database_.NoteWrite();
    if (rowsAffected_ > 0) database_.Notify({TableChangeKind::RowsChanged});
  }
}

void TQuery::SetActive(bool active) {
  if (active) throw EDatabaseError(name_ + ": ExecSQL statements return no result set");
}
