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
  // A file stream only: marks the open file to be deleted when the stream is destroyed,
  // through the stream's own handle, so that no other program can open or replace the file
  // between the last read and the deletion. False (the file stays) when the file cannot be
  // deleted or the stream is no file.
  virtual bool DeleteOnClose() { return false; }
  // A file stream only: takes back DeleteOnClose, so that the file stays. False when the mark
  // could not be taken back: the file then still goes with the stream.
  virtual bool KeepOnClose() { return true; }
  // A file stream only: hands everything written to the disk or the server now, so that a
  // write the system had only buffered (a share that went away meanwhile) fails here instead
  // of unnoticed after the close. False when it fails.
  virtual bool Flush() { return true; }
  // Closes the file now; false when the system reports a failure. Every later call moves
  // nothing. Destroying a stream that is still open closes it without a report.
  virtual bool Close() { return true; }
};
