// One results file: findings back to back, no header. A record is
//   L1 AppMaker  L2 AppName  L3 Version  Verification(1 byte)  L4 AppPath
// each L a signed 32-bit little-endian byte count followed by that many bytes.
#pragma once

#include <cstdint>
#include <memory>

#include "common/ResultsRec.h"
#include "ports/Stream.h"

// Appends rec at the stream's position; returns the bytes the nine writes reported. Raises
// nothing: a failed write simply reports fewer bytes than ResultsRecordSize.
int32_t WriteResult(TStream& stream, const TResultsRec& rec);

// The bytes of rec in a results file: 17 and the lengths of its four texts.
int64_t ResultsRecordSize(const TResultsRec& rec);

// Reads the record at the stream's position into rec (all five fields) and returns the bytes
// delivered. Never reads past the end and never allocates more than the bytes that remain:
// a length beyond the end yields the bytes that are there, a negative length an empty text,
// a length field or Verification byte beyond the end reads as zero. A text stops at its first
// zero byte, but all of its declared bytes are consumed.
int32_t ReadResult(TStream& stream, TResultsRec& rec);

// The file stream of one results file, opened by its owner (scanner: create; merge: read).
class TResultsFile {
public:
  explicit TResultsFile(std::unique_ptr<TStream> file) : file_(std::move(file)) {}
  int32_t WriteResult(const TResultsRec& rec) { return ::WriteResult(*file_, rec); }
  int32_t ReadResult(TResultsRec& rec) { return ::ReadResult(*file_, rec); }
  int64_t Position() { return file_->Position(); }
  int64_t Size() { return file_->Size(); }
  TStream& Stream() { return *file_; }

private:
  std::unique_ptr<TStream> file_;
};
