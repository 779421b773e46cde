// A read-only stream that reads another stream in large blocks, so that reading a results file
// record by record (nine small reads per record) costs one file read per block instead of one
// per field. Position and Size are its own: the file is held without sharing, so its size
// cannot change while it is read. Does not own the stream it reads.
#pragma once

#include <algorithm>
#include <cstring>
#include <vector>

#include "ports/Stream.h"

class BufferedReadStream : public TStream {
public:
  explicit BufferedReadStream(TStream& file, size_t blockSize = 64 * 1024)
      : file_(file), block_(blockSize), position_(file.Position()), size_(file.Size()) {}

  int32_t Read(void* buffer, int32_t count) override {
    auto* out = static_cast<char*>(buffer);
    int32_t done = 0;
    while (done < count) {
      if (next_ == filled_ && !Refill()) break;
      const size_t n = std::min<size_t>(static_cast<size_t>(count - done), filled_ - next_);
      std::memcpy(out + done, block_.data() + next_, n);
      next_ += n;
      done += static_cast<int32_t>(n);
    }
    position_ += done;
    return done;
  }
  int32_t Write(const void*, int32_t) override { return 0; }
  int64_t Position() override { return position_; }
  int64_t Size() override { return size_; }

private:
  bool Refill() {
    const int32_t got = file_.Read(block_.data(), static_cast<int32_t>(block_.size()));
    next_ = 0;
    filled_ = got > 0 ? static_cast<size_t>(got) : 0;
    return filled_ > 0;
  }

  TStream& file_;
  std::vector<char> block_;
  size_t next_ = 0, filled_ = 0;
  int64_t position_;
  int64_t size_;
};
