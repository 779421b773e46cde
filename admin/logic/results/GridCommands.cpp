// The results page's commands.
#include "admin/logic/results/GridCommands.h"

void EmptyTableBtnClick(TTable& resultsTbl) {
  // The table is closed before EmptyTable and is not reopened here, so it is still closed when the
  // command ends.
  resultsTbl.SetActive(false);
  resultsTbl.EmptyTable();
}

void DeleteRecordMIClick(TTable& resultsTbl, std::vector<TBookmark> selectedRows) {
  // The bookmarks are taken before any delete, and the loop deletes them in list order, top first;
  // a bookmark whose row is gone raises in GotoBookmark and ends the loop there.
  for (const TBookmark row : selectedRows) {
    resultsTbl.GotoBookmark(row);
    resultsTbl.Delete();
  }
}

void DeleteAllReferences(TTable& resultsTbl, TQuery& query1, std::vector<TBookmark> selectedRows,
                         YesNoQuestion& question, MergeProgressWindow& mergemessFm) {
  // The empty test comes before the question, so an empty selection asks nothing.
  if (selectedRows.empty()) return;
  if (!question.AskYesNo("This will delete all Occurances of this application. Are You Sure?",
                         "WARNING"))
    return;
  mergemessFm.SetLabel1("Please wait...");
  mergemessFm.SetFilenameLbl("Deleting records");
  mergemessFm.Show();
  mergemessFm.Update();

  // Only the topmost selected row chooses the application; other selected rows with a different
  // maker or name are left alone.
  resultsTbl.GotoBookmark(selectedRows.front());
  const std::string appMaker = resultsTbl.Field(results_schema::AppMaker).AsString();
  const std::string appName = resultsTbl.Field(results_schema::AppName).AsString();
  // The row is deleted through the table first; the DELETE then takes the rest that match both
  // values, so maker "M" and name "N" removes every M/N row but keeps M/O.
  resultsTbl.Delete();

  query1.SQL().Clear();
  query1.SQL().Add("DELETE FROM Results WHERE AppMaker = :AppMaker AND AppName = :AppName");
  query1.ParamByName("AppMaker").SetAsString(appMaker);
  query1.ParamByName("AppName").SetAsString(appName);
  query1.ExecSQL();
  query1.SetActive(false);

  mergemessFm.Hide();
}

void AddToIgnoreList(TTable& resultsTbl, IgnoreList& ignoreLB,
                     const std::function<void()>& setIgnoreChanged) {
  // For maker "Maker" and name "Tool" the entry is "Maker\Tool".
  ignoreLB.Add(resultsTbl.Field(results_schema::AppMaker).AsString() + "\\" +
               resultsTbl.Field(results_schema::AppName).AsString());
  setIgnoreChanged();
}

void AddtoIgnoreDelMIClick(const std::function<bool()>& addToIgnoreList, TTable& resultsTbl,
                           TQuery& query1, std::vector<TBookmark> selectedRows,
                           YesNoQuestion& question, MergeProgressWindow& mergemessFm) {
  // A false answer ends the command here, so DeleteAllReferences is never reached and no question
  // is asked.
  if (!addToIgnoreList()) return;
  DeleteAllReferences(resultsTbl, query1, std::move(selectedRows), question, mergemessFm);
}

void CopyMIClick(const TField* selectedField, ClipboardText& clipboard) {
  if (!selectedField) return;
  clipboard.SetText(selectedField->Text());
}
