// A row appended and posted through resultsTbl's fields, as the merge and the grid's editor
// write one, so that it is stored as the fields store texts. The table must be open; the new
// row is left current.
#pragma once

#include <string>

#include "common/ResultsRec.h"
#include "db/Table.h"

inline void PostRow(TTable& table, const std::string& userName, const TResultsRec& finding) {
  table.Append();
  table.FieldByName("UserName").SetAsString(userName);
  table.FieldByName("AppMaker").SetAsString(finding.AppMaker);
  table.FieldByName("AppName").SetAsString(finding.AppName);
  table.FieldByName("Version").SetAsString(finding.Version);
  table.FieldByName("Verification").SetAsInteger(finding.Verification);
  table.FieldByName("AppPath").SetAsString(finding.AppPath);
  table.Post();
}
