// The results page's commands on the table: the tool bar's Empty Table and the grid popup
// menu's Delete Record, Del all References, Add to Ignore List, Ignore and Del All and Copy.
// Each is what its handler of TPelvorinform does; the handler passes DataModule1's resultsTbl
// and Query1, the grid's selection and its selected field, and the windows' interfaces.
//
// selectedRows is TDBGrid.SelectedRows: bookmarks in table order (entry 0 the topmost
// selected row), taken by value because deleting does not change the grid's list. The
// commands act on the table's current row where the grid's current row is meant, so the grid
// keeps the table's cursor on its current row (db/RowSource.h). No command catches an error:
// it leaves the command at once for the application's error box, with the state described.
#pragma once

#include <functional>
#include <vector>

#include "admin/logic/results/CommandPorts.h"
#include "admin/logic/results/MergeProgressWindow.h"
#include "db/Query.h"
#include "db/Table.h"

// EmptyTableBtnClick: closes the table and empties it by name, without asking; the table stays
// closed. An engine failure raises EDBEngineError and the rows stay.
void EmptyTableBtnClick(TTable& resultsTbl);

// DeleteRecordMIClick: nothing for an empty selection; otherwise each selected row in turn,
// from the top down, made current by its bookmark and deleted. A row that is gone raises
// "resultsTbl: Record not found": the rows before it stay deleted, it and the later ones stay.
void DeleteRecordMIClick(TTable& resultsTbl, std::vector<TBookmark> selectedRows);

// DeleteAllReferences: nothing (and no question) for an empty selection; the question
// "This will delete all Occurances of this application. Are You Sure?" captioned "WARNING";
// on Yes the progress window shows "Please wait..." and "Deleting records" (repainted), the
// topmost selected row is made current, its AppMaker and AppName read, the row deleted through
// the table, and every other row with those two values removed by one DELETE with two bound
// parameters; then the window is hidden. A failure leaves the window on screen.
void DeleteAllReferences(TTable& resultsTbl, TQuery& query1, std::vector<TBookmark> selectedRows,
                         YesNoQuestion& question, MergeProgressWindow& mergemessFm);

// AddToIgnoreList: the current row's AppMaker + "\" + AppName into the Ignore List (no test
// that a row exists: a closed or empty table gives "\"), then setIgnoreChanged().
void AddToIgnoreList(TTable& resultsTbl, IgnoreList& ignoreLB,
                     const std::function<void()>& setIgnoreChanged);

// AddtoIgnoreDelMIClick: addToIgnoreList() (the program's Add to Ignore List), then, unless it
// answered false (the entry refused, its error box shown), DeleteAllReferences. A refused
// entry ends the command there: no question, nothing deleted.
void AddtoIgnoreDelMIClick(const std::function<bool()>& addToIgnoreList, TTable& resultsTbl,
                           TQuery& query1, std::vector<TBookmark> selectedRows,
                           YesNoQuestion& question, MergeProgressWindow& mergemessFm);

// CopyMIClick: nothing when the grid's current column has no field (selectedField null);
// otherwise the field's Text (the current row's value; "" without a row) onto the clipboard.
void CopyMIClick(const TField* selectedField, ClipboardText& clipboard);
