// A stream over bytes in memory, for building and reading results files without a disk.
#pragma once

#include <algorithm>
#include <cstring>
#include <string>

#include "ports/Stream.h"

class MemoryStream : public TStream {
public:
  MemoryStream() = default;
  // Reading starts at the first of the given bytes, since position_ starts at 0.
  explicit MemoryStream(std::string bytes) : bytes_(std::move(bytes)) {}

  // Copies at most the bytes left after position_; a non-positive count, or a position at the end,
  // reads nothing.
  int32_t Read(void* buffer, int32_t count) override {
    if (count <= 0 || position_ >= bytes_.size()) return 0;
    const size_t n = std::min<size_t>(static_cast<size_t>(count), bytes_.size() - position_);
    std::memcpy(buffer, bytes_.data() + position_, n);
    position_ += n;
    return static_cast<int32_t>(n);
  }
  int32_t Write(const void* buffer, int32_t count) override {
    if (count <= 0) return 0;
    // Writing past the end grows the buffer. For example, writing 5 bytes at position 2 of a
    // 4-byte buffer leaves 7 bytes: the first two kept and the rest overwritten. A write is never
    // short.
    if (position_ + count > bytes_.size()) bytes_.resize(position_ + count);
    std::memcpy(bytes_.data() + position_, buffer, static_cast<size_t>(count));
    position_ += static_cast<size_t>(count);
    return count;
  }
  int64_t Position() override { return static_cast<int64_t>(position_); }
  int64_t Size() override { return static_cast<int64_t>(bytes_.size()); }

  const std::string& Bytes() const { return bytes_; }

private:
  std::string bytes_;
  size_t position_ = 0;
};
