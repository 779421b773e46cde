// Query1: one SQL statement on the results database with bound parameters, run by ExecSQL.
// Values never go into the statement's text: the text names parameters (?1, ?2, or :Name) and
// the values are bound, text converted from ANSI to UTF-8 (not cut).
//
//   Query1.SQL().Clear(); Query1.SQL().Add("DELETE FROM Results WHERE UserName = :UserName");
//   Query1.ParamByName("UserName").SetAsString(name);   // or Query1.Params(0)
//   Query1.ExecSQL();
//   Query1.SetActive(false);
//
// A walk of resultsTbl with Next holds a read of the file open until it ends; the commands run
// their statements after a GotoBookmark, which ends it.
//
// ExecSQL raises EDBEngineError with the engine's text when the statement cannot be prepared or
// run, and also when the text holds more than one statement. After a statement that changed
// rows, the database's observers are told RowsChanged.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "db/Database.h"
#include "db/Sqlite.h"

class TQuery;

// The statement text, line by line, as the class library's string list holds it.
class TStrings {
public:
  void Clear() { lines_.clear(); }
  void Add(const std::string& line) { lines_.push_back(line); }
  std::string Text() const;  // lines joined by CR LF
  int Count() const { return static_cast<int>(lines_.size()); }

private:
  std::vector<std::string> lines_;
};

class TParam {
public:
  explicit TParam(std::string name) : name_(std::move(name)) {}
  const std::string& Name() const { return name_; }  // without its ":" prefix; "" for "?"
  void SetAsString(const std::string& ansiText) { text_ = ansiText; integer_.reset(); bound_ = true; }
  void SetAsInteger(int64_t value) { integer_ = value; text_.clear(); bound_ = true; }
  void Clear() { text_.clear(); integer_.reset(); bound_ = false; }  // binds null

private:
  friend class TQuery;
  std::string name_;
  std::string text_;
  std::optional<int64_t> integer_;
  bool bound_ = false;
};

class TQuery {
public:
  explicit TQuery(Database& database, std::string name = "Query1");
  ~TQuery();
  TQuery(const TQuery&) = delete;
  TQuery& operator=(const TQuery&) = delete;

  // Changing the text (through SQL()) drops the prepared statement and the parameter values.
  TStrings& SQL();

  // The statement's parameters in order, prepared from the text on first use. Params raises
  // EDBEngineError when the text cannot be prepared; ParamByName also raises EDatabaseError
  // "Query1: Parameter 'x' not found".
  int ParamCount();
  TParam& Params(int index);
  TParam& ParamByName(const std::string& name);

  void ExecSQL();
  int RowsAffected() const { return rowsAffected_; }

  bool Active() const { return false; }  // ExecSQL returns no rows: the query is never open
  void SetActive(bool active);           // false: no effect; true: raises (no result set)
  void Close() { SetActive(false); }

private:
  void Prepare();

  Database& database_;
  std::string name_;
  TStrings sql_;
  std::string preparedText_;
  SqliteStatement statement_;
  std::vector<TParam> params_;
  int rowsAffected_ = 0;
};
