// The merge of the waiting results files into the results table at the main window's first
// show (TPelvorinform.FormShow and TPelvorinform.MergeResultsFile). The administration program
// calls, from its FormShow handler:
//
//   ResultsMerge(fileSystem, DataModule1.resultsTbl, DataModule1.Query1, mergemessFm)
//       .FormShow(BaseDir);
//
// and lets an exception leave the handler to the application's error box. What it does: shows
// the progress window ("Merging data files..." and each file's name, repainted), finds the
// results folder (BaseDir\zvd when "zvd.*" is found with the directory attribute, else
// BaseDir), lists folder\*.zvd with every attribute, and for each entry in listing order whose
// extension is exactly ".zvd" (ResultsFileName.h; any other entry is neither read nor deleted)
// opens the file, appends one row per record while bytes remain (a record cut short by the end
// of the file is kept as read), then removes that computer's earlier rows (one DELETE with
// bound parameters: the name cut to the UserName column as the rows store it, and the rows
// before the file's own; a failure is dropped); at the end it hides the window and opens the
// table.
//
// Names that agree in their first 16 characters are one stored name: the column cannot tell
// them apart. One merge removes a stored name's earlier rows once, at its first file, in
// whichever batch that falls, and every file of it adds its rows (RemovedNames.h); a later
// merge replaces them all again.
//
// Speed and safety: the rows of many files go into one transaction. A batch is committed when
// it holds limits.MaxFiles files or limits.MaxRows rows, and at the end; the commit is durable
// when it returns (db/Database.h). Each merged file is held open without sharing until its
// batch is committed, and is then deleted through that same stream (TStream::DeleteOnClose),
// so a crash at any moment leaves every finding in the table or still in its file, and a file that a scanner wrote after the merge read its own is never deleted unread.
// Memory is bounded by the batch limits, not by the number of files, apart from the set of the
// stored names merged (a few dozen bytes a computer).
//
// A file's rows can't all be added (a row refused, a full disk): the row left pending is
// dropped, the rows posted from the file are removed again, and, since its removal comes only
// after its rows, its computer keeps the rows it had. A file that cannot be opened changes
// nothing. On any error (the table missing, "Cannot open file %s", a row refused) the files
// merged whole before it are committed and deleted, and the failing file and the later ones
// stay for the next start; when the engine rolled the batch back on its own, or that commit
// fails (a full disk), nothing of the batch is kept and all its files stay. The progress
// window stays on screen; the error is raised again.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "admin/logic/results/MergeProgressWindow.h"
#include "admin/logic/results/RemovedNames.h"
#include "db/Query.h"
#include "db/Table.h"
#include "ports/FileSystem.h"

struct MergeBatchLimits {
  size_t MaxFiles = 500;    // files held open per batch
  size_t MaxRows = 200000;  // rows per batch
};

class ResultsMerge {
public:
  ResultsMerge(FileSystem& fileSystem, TTable& resultsTbl, TQuery& query1,
               MergeProgressWindow& mergemessFm, MergeBatchLimits limits = {});
  ~ResultsMerge();  // an unfinished batch is rolled back; its files stay
  ResultsMerge(const ResultsMerge&) = delete;
  ResultsMerge& operator=(const ResultsMerge&) = delete;

  // The whole merge of TPelvorinform.FormShow.
  void FormShow(const std::string& baseDir);

  // Merges one file (full path) into the open batch and keeps it open until the batch is
  // committed. Returns the number of rows appended. Raises as described above, with the
  // file's rows undone and the table in browse mode.
  size_t MergeResultsFile(const std::string& fileName);

  // Commits the batch, then deletes its files. Raises EDBEngineError when the commit fails
  // (then no file is deleted, and the names whose removal it held are removed again by their
  // next file).
  void CommitBatch();

private:
  struct HeldFile {
    std::string Path;
    std::unique_ptr<TStream> Stream;
  };
  // Appends a row per record; firstRow is set to the first row's bookmark once it is posted.
  size_t AppendRows(TStream& file, const std::string& computerName, TBookmark& firstRow);
  // Drops the pending row and removes the rows posted from firstRow on (0: none was posted).
  void UndoRows(TBookmark firstRow);
  // Removes the stored name's rows posted before firstRow.
  void RemoveEarlierRows(const std::string& storedName, TBookmark firstRow);
  void RollBackBatch();  // nothing of the batch is kept; its files stay
  void DeleteHeldFiles();

  FileSystem& fileSystem_;
  TTable& resultsTbl_;
  TQuery& query1_;
  MergeProgressWindow& mergemessFm_;
  MergeBatchLimits limits_;
  std::vector<HeldFile> batch_;
  size_t batchRows_ = 0;
  RemovedNames removedNames_;
};
