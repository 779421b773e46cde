// The data module: the non-visual data components of the program, created after the main
// window and living until the program ends: the results table resultsTbl (closed when
// created) with its six persistent fields, and the statement object Query1, both on the
// database file Results.db in the current directory.
#pragma once

#include "db/Database.h"
#include "db/Query.h"
#include "db/Table.h"
#include "winlayer/gui/Component.h"
#include "winlayer/system/AnsiCodec.h"

class TDataModule1 : public TComponent {
  AnsiCodec codec_;
  Database database_{"Results.db", codec_};

public:
  TDataModule1() = default;

  TTable resultsTbl{database_, "resultsTbl"};
  TField& resultsTblUserName = resultsTbl.FieldByName("UserName");
  TField& resultsTblAppMaker = resultsTbl.FieldByName("AppMaker");
  TField& resultsTblAppName = resultsTbl.FieldByName("AppName");
  TField& resultsTblVersion = resultsTbl.FieldByName("Version");
  TField& resultsTblAppPath = resultsTbl.FieldByName("AppPath");
  TField& resultsTblVerification = resultsTbl.FieldByName("Verification");
  TQuery Query1{database_, "Query1"};
};

extern TDataModule1* DataModule1;
