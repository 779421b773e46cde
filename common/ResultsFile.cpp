/*
 * Reads and writes the results-file record layout over any TStream. Each text goes out as a
 * four-byte little-endian length followed by its bytes. WriteResult and ReadResult walk the five
 * fields in the fixed order AppMaker, AppName, Version, Verification, AppPath. Reading clamps
 * every declared length to the bytes left in the stream, so a damaged or cut-short file yields
 * shorter texts instead of a large allocation or a read past the end. Both directions return the
 * sum of the bytes their underlying calls reported.
 */
#include "common/ResultsFile.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

int32_t WriteText(TStream& stream, const std::string& text) {
  const auto length = static_cast<uint32_t>(text.size());
  const unsigned char lengthBytes[4] = {
      static_cast<unsigned char>(length), static_cast<unsigned char>(length >> 8),
      static_cast<unsigned char>(length >> 16), static_cast<unsigned char>(length >> 24)};
  int32_t written = stream.Write(lengthBytes, 4);
  written += stream.Write(text.data(), static_cast<int32_t>(text.size()));
  return written;
}

int32_t ReadLength(TStream& stream, int32_t& length) {
  unsigned char bytes[4] = {0, 0, 0, 0};
  const int32_t got = stream.Read(bytes, 4);
  length = static_cast<int32_t>(static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
                                static_cast<uint32_t>(bytes[2]) << 16 |
                                static_cast<uint32_t>(bytes[3]) << 24);
  if (got < 4) length = 0;  // a length cut short by the end of the file declares nothing
  return got;
}

int32_t ReadText(TStream& stream, std::string& text) {
  int32_t declared = 0;
  int32_t got = ReadLength(stream, declared);
  const int64_t remaining = std::max<int64_t>(0, stream.Size() - stream.Position());
  // For example, a declared 100 with 10 bytes left reads 10, and a declared -5 reads nothing.
  const int64_t wanted = std::min<int64_t>(std::max(declared, 0), remaining);
  text.resize(static_cast<size_t>(wanted));
  const int32_t read = wanted > 0 ? stream.Read(text.data(), static_cast<int32_t>(wanted)) : 0;
  text.resize(static_cast<size_t>(std::max(read, 0)));
  // The scanner never writes a zero byte inside a text; a foreign one ends the text.
  const auto zero = text.find('\0');
  if (zero != std::string::npos) text.resize(zero);
  // Counts every byte consumed, including any that followed a zero byte and were cut from the
  // text.
  return got + read;
}

}  // namespace

int32_t WriteResult(TStream& stream, const TResultsRec& rec) {
  int32_t written = WriteText(stream, rec.AppMaker);
  written += WriteText(stream, rec.AppName);
  written += WriteText(stream, rec.Version);
  // Verification takes exactly one byte, the first byte of the field.
  written += stream.Write(&rec.Verification, 1);
  written += WriteText(stream, rec.AppPath);
  return written;
}

int64_t ResultsRecordSize(const TResultsRec& rec) {
  // 17 is the four 4-byte lengths plus the Verification byte. Texts "A", "B", "1.0" and "C:\x"
  // give 17 + 9 = 26.
  return 17 + static_cast<int64_t>(rec.AppMaker.size() + rec.AppName.size() + rec.Version.size() +
                                   rec.AppPath.size());
}

int32_t ReadResult(TStream& stream, TResultsRec& rec) {
  int32_t read = ReadText(stream, rec.AppMaker);
  read += ReadText(stream, rec.AppName);
  read += ReadText(stream, rec.Version);
  int8_t verification = 0;
  // At the end of the stream no byte is read and Verification becomes 0.
  read += stream.Read(&verification, 1);
  rec.Verification = verification;
  read += ReadText(stream, rec.AppPath);
  return read;
}
