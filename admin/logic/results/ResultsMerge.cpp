// The merge of the waiting results files, batched into durable transactions.
#include "admin/logic/results/ResultsMerge.h"

#include <limits>

#include "admin/logic/results/BufferedReadStream.h"
#include "admin/logic/results/ComputerName.h"
#include "admin/logic/results/ResultsFileName.h"
#include "common/ResultsFile.h"
#include "common/ResultsFolder.h"

ResultsMerge::ResultsMerge(FileSystem& fileSystem, TTable& resultsTbl, TQuery& query1,
                           MergeProgressWindow& mergemessFm, MergeBatchLimits limits)
    : fileSystem_(fileSystem),
      resultsTbl_(resultsTbl),
      query1_(query1),
      mergemessFm_(mergemessFm),
      limits_(limits) {}

ResultsMerge::~ResultsMerge() {
  // A batch left open (MergeResultsFile without CommitBatch) is not kept: its files stay.
  resultsTbl_.GetDatabase().Rollback();
}

void ResultsMerge::FormShow(const std::string& baseDir) {
  mergemessFm_.Show();
  mergemessFm_.SetFilenameLbl("");
  mergemessFm_.SetLabel1("Merging data files...");
  const std::string folder = ResultsFolder(fileSystem_, baseDir);
  TSearchRec entry;
  auto listing = fileSystem_.FindFirst(folder + "\\*.zvd", faAnyFile, entry);
  try {
    for (bool more = listing != nullptr; more; more = listing->FindNext(entry)) {
      if (!IsResultsFileName(entry.Name)) continue;  // neither read nor deleted
      mergemessFm_.SetFilenameLbl(entry.Name);
      mergemessFm_.Update();
      MergeResultsFile(folder + "\\" + entry.Name);
      if (batch_.size() >= limits_.MaxFiles || batchRows_ >= limits_.MaxRows) CommitBatch();
    }
    CommitBatch();
  } catch (...) {
    // The files merged whole before the failure are kept and go; the failing file was undone
    // and has no entry in the batch, so it stays with every later one.
    try {
      CommitBatch();
    } catch (...) {
      // The commit failed too: nothing of the batch is in the table, and its files stay.
    }
    throw;
  }
  listing.reset();  // FindClose
  mergemessFm_.Hide();
  resultsTbl_.SetActive(true);
}

size_t ResultsMerge::MergeResultsFile(const std::string& fileName) {
  const std::string computerName = ComputerNameOf(fileName);
  resultsTbl_.SetActive(true);
  resultsTbl_.GetDatabase().StartTransaction();
  auto file = fileSystem_.OpenStream(fileName, FileMode::OpenRead);
  // The file's rows go in first, and its computer's earlier rows go only once all of them are
  // in: a file whose rows cannot all be added is undone alone (the batch's other files stay as
  // they are), and its computer keeps the rows it had.
  TBookmark firstRow = 0;
  size_t rows = 0;
  try {
    rows = AppendRows(*file, computerName, firstRow);
  } catch (...) {
    UndoRows(firstRow);
    throw;
  }
  // The earlier rows stand under the name as the field cut it; a longer name would match none.
  // Files that share the stored name remove its rows once, at the first of them.
  const std::string storedName =
      resultsTbl_.Field(results_schema::UserName).CutToSize(computerName);
  if (removedNames_.Add(resultsTbl_.GetDatabase().Codec().AnsiToUtf8(storedName)))
    RemoveEarlierRows(storedName, rows > 0 ? firstRow : std::numeric_limits<TBookmark>::max());
  batch_.push_back({fileName, std::move(file)});
  batchRows_ += rows;
  return rows;
}

size_t ResultsMerge::AppendRows(TStream& file, const std::string& computerName,
                                TBookmark& firstRow) {
  BufferedReadStream stream(file);
  TField& userName = resultsTbl_.Field(results_schema::UserName);
  TField& appMaker = resultsTbl_.Field(results_schema::AppMaker);
  TField& appName = resultsTbl_.Field(results_schema::AppName);
  TField& version = resultsTbl_.Field(results_schema::Version);
  TField& verification = resultsTbl_.Field(results_schema::Verification);
  TField& appPath = resultsTbl_.Field(results_schema::AppPath);
  TResultsRec rec;
  size_t rows = 0;
  while (stream.Position() < stream.Size()) {
    // A record cut short by the end of the file (a failed write) still gives its row: what was
    // written of it is a finding, and nothing is dropped.
    ReadResult(stream, rec);
    resultsTbl_.Append();
    userName.SetAsString(computerName);
    appMaker.SetAsString(rec.AppMaker);
    appName.SetAsString(rec.AppName);
    version.SetAsString(rec.Version);
    verification.SetAsInteger(rec.Verification);  // sign-extended: 0xFF gives -1
    appPath.SetAsString(rec.AppPath);
    resultsTbl_.Post();
    if (rows++ == 0) firstRow = resultsTbl_.GetBookmark();
  }
  return rows;
}

void ResultsMerge::UndoRows(TBookmark firstRow) {
  // The refused row is dropped, not left pending: a later move would post it again (and show
  // the same error), or post it on its own, outside any batch.
  try {
    resultsTbl_.Cancel();
  } catch (const std::exception&) {
    // Cancel leaves the row whatever it raises; only the re-read of the current row failed.
  }
  if (firstRow == 0) return;  // no row of the file was posted
  try {
    // The rows posted from the first one on are the file's: the batch holds the table's write
    // lock, and the table hands out rising rowids.
    query1_.SQL().Clear();
    query1_.SQL().Add("DELETE FROM Results WHERE rowid >= :FirstRow");
    query1_.ParamByName("FirstRow").SetAsInteger(firstRow);
    query1_.ExecSQL();
    query1_.SetActive(false);
  } catch (const std::exception&) {
    // The file's rows may still be in the batch (or the engine rolled the batch back on its
    // own): none of it is kept, and all its files stay.
    query1_.SetActive(false);
    RollBackBatch();
  }
  try {
    resultsTbl_.Resync();  // the current row was the file's
  } catch (const std::exception&) {
    // The grid reads the table anew in any case.
  }
}

void ResultsMerge::RemoveEarlierRows(const std::string& storedName, TBookmark firstRow) {
  try {
    query1_.SQL().Clear();
    query1_.SQL().Add("DELETE FROM Results WHERE UserName = :UserName AND rowid < :FirstRow");
    query1_.ParamByName("UserName").SetAsString(storedName);
    query1_.ParamByName("FirstRow").SetAsInteger(firstRow);
    query1_.ExecSQL();
  } catch (const std::exception&) {
    // Dropped without a message: the file's rows then stand beside the earlier ones.
  }
  query1_.SetActive(false);
}

void ResultsMerge::RollBackBatch() {
  resultsTbl_.GetDatabase().Rollback();
  batch_.clear();  // closes the files; they stay for the next start
  batchRows_ = 0;
  removedNames_.BatchRolledBack();  // their earlier rows are back
}

void ResultsMerge::CommitBatch() {
  try {
    resultsTbl_.GetDatabase().Commit();
  } catch (...) {
    RollBackBatch();
    throw;
  }
  removedNames_.BatchCommitted();
  DeleteHeldFiles();
}

void ResultsMerge::DeleteHeldFiles() {
  // Through each file's own stream: only the file that was read can go. A file that cannot be
  // deleted (read-only, no right) stays and is merged again at the next start.
  for (auto& held : batch_) {
    held.Stream->DeleteOnClose();
    held.Stream.reset();
  }
  batch_.clear();
  batchRows_ = 0;
}
