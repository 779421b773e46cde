// A byte stream: the part of the class library's stream classes that the results file uses.
// Read and Write never raise; they report how many bytes they moved.
#pragma once

#include <cstdint>

class TStream {
public:
  virtual ~TStream() = default;
  virtual int32_t Read(void* buffer, int32_t count) = 0;
  virtual int32_t Write(const void* buffer, int32_t count) = 0;
  virtual int64_t Position() = 0;
  virtual int64_t Size() = 0;
};
