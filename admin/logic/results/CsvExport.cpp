// The CSV export's walk over the table.
#include "admin/logic/results/CsvExport.h"

#include "admin/logic/results/CsvLine.h"

namespace {

// The block is written out only after the line that brings it to 64 KiB or more, so each write but
// the last carries at least that much; the reserve of 1024 more leaves room for that last line in
// most cases.
constexpr size_t kBlockBytes = 64 * 1024;

// The six fields are looked up once and read row by row as Next moves the cursor; block keeps
// every line gathered so far when a read or write raises, for the caller to flush.
void WriteRows(TTable& table, TextOutput& out, std::string& block) {
  const TField& userName = table.Field(results_schema::UserName);
  const TField& appMaker = table.Field(results_schema::AppMaker);
  const TField& appName = table.Field(results_schema::AppName);
  const TField& version = table.Field(results_schema::Version);
  const TField& verification = table.Field(results_schema::Verification);
  const TField& appPath = table.Field(results_schema::AppPath);
  table.First();
  while (!table.Eof()) {
    AppendCsvLine(block, {userName.AsString(), appMaker.AsString(), appName.AsString(),
                          version.AsString(), verification.AsInteger(), appPath.AsString()});
    if (block.size() >= kBlockBytes) {
      out.Write(block);
      block.clear();
    }
    table.Next();
  }
}

}  // namespace

void CsvExport(FileSystem& fileSystem, TTable& resultsTbl, const std::string& fileName) {
  auto out = fileSystem.RewriteText(fileName);
  std::string block;
  block.reserve(kBlockBytes + 1024);
  try {
    WriteRows(resultsTbl, *out, block);
  } catch (...) {
    resultsTbl.ReleaseScan();  // a walk stopped half-way holds no read of the file
    // This is nested so that a write or close failing here cannot replace the walk's error, which
    // the bare throw below raises again.
    try {
      if (!block.empty()) out->Write(block);
      out->Close();
    } catch (...) {
      // The first failure is the one to show.
    }
    throw;
  }
  if (!block.empty()) out->Write(block);
  out->Close();
}
