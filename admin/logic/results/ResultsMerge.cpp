// The merge of the waiting results files, batched into durable transactions.
#include "admin/logic/results/ResultsMerge.h"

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
  resultsTbl_.SetActive(true);
  Database& database = resultsTbl_.GetDatabase();
  database.StartTransaction();
  // The file's removal and rows are one part of the batch: kept together or undone together.
  database.Savepoint();
  HeldFile held{fileName, nullptr};
  size_t rows = 0;
  try {
    held.Stream = RemoveAndAppend(fileName, rows);
    database.ReleaseSavepoint();
  } catch (...) {
    UndoFile();
    throw;
  }
  removedNames_.FileMerged();
  batch_.push_back(std::move(held));
  batchRows_ += rows;
  return rows;
}

std::unique_ptr<TStream> ResultsMerge::RemoveAndAppend(const std::string& fileName,
                                                       size_t& rows) {
  const std::string computerName = ComputerNameOf(fileName);
  TField& userName = resultsTbl_.Field(results_schema::UserName);
  // The earlier rows stand under the name as the field cut it; a longer name would match none.
  // Files that share the stored name remove its rows once, at the first of them.
  const std::string storedName = userName.CutToSize(computerName);
  if (removedNames_.Add(resultsTbl_.GetDatabase().Codec().AnsiToUtf8(storedName)))
    RemoveEarlierRows(storedName);

  auto file = fileSystem_.OpenStream(fileName, FileMode::OpenRead);
  BufferedReadStream stream(*file);
  TField& appMaker = resultsTbl_.Field(results_schema::AppMaker);
  TField& appName = resultsTbl_.Field(results_schema::AppName);
  TField& version = resultsTbl_.Field(results_schema::Version);
  TField& verification = resultsTbl_.Field(results_schema::Verification);
  TField& appPath = resultsTbl_.Field(results_schema::AppPath);
  TResultsRec rec;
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
    ++rows;
  }
  return file;
}

void ResultsMerge::UndoFile() {
  // The refused row is dropped, not left pending: a later move would post it again (and show
  // the same error), or post it on its own, outside any batch.
  try {
    resultsTbl_.Cancel();
  } catch (...) {
    // Cancel leaves the row whatever it raises; only the re-read of the current row failed.
  }
  resultsTbl_.GetDatabase().RollbackToSavepoint();
  removedNames_.FileUndone();
  try {
    resultsTbl_.Resync();  // the current row may have been one of the file's
  } catch (...) {
    // The grid reads the table anew in any case.
  }
}

void ResultsMerge::RemoveEarlierRows(const std::string& storedName) {
  try {
    query1_.SQL().Clear();
    query1_.SQL().Add("DELETE FROM Results WHERE UserName = :UserName");
    query1_.ParamByName("UserName").SetAsString(storedName);
    query1_.ExecSQL();
  } catch (const std::exception&) {
    // Dropped without a message: the file's rows then stand beside the earlier ones.
  }
  query1_.SetActive(false);
}

void ResultsMerge::CommitBatch() {
  try {
    resultsTbl_.GetDatabase().Commit();
  } catch (...) {
    batch_.clear();  // closes the files; they stay for the next start
    batchRows_ = 0;
    removedNames_.BatchRolledBack();  // their earlier rows are back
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
