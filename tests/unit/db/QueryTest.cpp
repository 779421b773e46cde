// Query1 on a real SQLite file: delete statements whose values travel only as parameters.
#include "db/Query.h"

#include <gtest/gtest.h>

#include "TempResultsDb.h"
#include "db/Table.h"
#include "ports/Exceptions.h"

namespace {

class QueryTest : public ::testing::Test {
protected:
  // Six rows whose user names hold apostrophes, double quotes, a value shaped like SQL, and a
  // UTF-8 "é"; the deletes below must match these texts literally.
  void SetUp() override {
    temp.Exec("INSERT INTO Results (UserName, AppMaker, AppName) VALUES "
              "('O''Brien', 'Mak\"er', 'App'), ('O''Brien', 'Other', 'App'), "
              "('Robert''); DELETE FROM Results; --', 'M', 'A'), ('Plain', 'M', 'A'), "
              "('\"Quoted\"', 'M', 'A'), ('Caf\xC3\xA9', 'M', 'A')");
  }
  std::vector<std::string> Users() {
    return temp.Column("SELECT UserName FROM Results ORDER BY rowid");
  }
  TempResultsDb temp;
  Database db{temp.DbPath(), temp.codec};
  TQuery query{db};
};

TEST_F(QueryTest, DeleteByOneNamedParameterTakesQuotesAndApostrophesLiterally) {
  query.SQL().Clear();
  query.SQL().Add("DELETE FROM Results WHERE UserName = :UserName");
  // "Caf\xE9" is Windows-1252 text, yet it matches the row stored as UTF-8 "Caf\xC3\xA9", so
  // parameter values pass through the database's codec.
  for (const char* name : {"Robert'); DELETE FROM Results; --", "\"Quoted\"", "Caf\xE9"}) {
    query.ParamByName("UserName").SetAsString(name);
    query.ExecSQL();
    // The query is made inactive after each run before its parameter is set for the next run.
    query.SetActive(false);
    EXPECT_EQ(query.RowsAffected(), 1) << name;
  }
  // Exactly the three untouched rows remain in rowid order, so each delete removed one row and the
  // SQL-shaped value never ran as SQL.
  EXPECT_EQ(Users(), (std::vector<std::string>{"O'Brien", "O'Brien", "Plain"}));
}

TEST_F(QueryTest, DeleteByTwoPositionalParameters) {
  query.SQL().Clear();
  query.SQL().Add("DELETE FROM Results WHERE AppMaker = ?1 AND AppName = ?2");
  // "?1" and "?2" count as two parameters, addressed by position starting from 0.
  ASSERT_EQ(query.ParamCount(), 2);
  query.Params(0).SetAsString("Mak\"er");
  query.Params(1).SetAsString("App");
  query.ExecSQL();
  EXPECT_EQ(temp.Column("SELECT AppMaker FROM Results WHERE UserName = 'O''Brien'"),
            std::vector<std::string>{"Other"});
}

// The text holds two statements; ExecSQL throws and all six rows remain, so not even the first
// statement ran.
TEST_F(QueryTest, ASecondStatementInTheTextIsRefused) {
  query.SQL().Add("DELETE FROM Results WHERE UserName = ?1; DELETE FROM Results");
  EXPECT_THROW(query.ExecSQL(), EDBEngineError);
  EXPECT_EQ(Users().size(), 6u);
}

// The exception's text is the engine's message unchanged. ParamByName with an unknown name throws
// the general Exception type.
TEST_F(QueryTest, EngineErrorsCarryTheEnginesText) {
  query.SQL().Add("DELETE FROM Missing WHERE x = ?1");
  try {
    query.ExecSQL();
    FAIL();
  } catch (const EDBEngineError& e) {
    EXPECT_STREQ(e.what(), "no such table: Missing");
  }
  EXPECT_THROW(query.ParamByName("nothing"), Exception);
}

class ChangeLog : public TableObserver {
public:
  void TableChanged(const TableChange& c) override { kinds.push_back(c.Kind); }
  std::vector<TableChangeKind> kinds;
};

// A delete that matched no row notifies no observer; one that removed a row sends a single
// RowsChanged.
TEST_F(QueryTest, ADeleteThatChangedRowsIsToldToObservers) {
  ChangeLog log;
  db.AddObserver(&log);
  query.SQL().Add("DELETE FROM Results WHERE UserName = ?1");
  query.Params(0).SetAsString("nobody");
  query.ExecSQL();
  EXPECT_TRUE(log.kinds.empty());
  query.Params(0).SetAsString("Plain");
  query.ExecSQL();
  EXPECT_EQ(log.kinds, std::vector<TableChangeKind>{TableChangeKind::RowsChanged});
  db.RemoveObserver(&log);
}

}  // namespace
