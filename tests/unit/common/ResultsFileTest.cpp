/*
 * Tests how WriteResult and ReadResult lay out one result record. The maker, name and version each
 * come as a 32-bit length, lowest byte first, followed by that many bytes, then one signed
 * verification byte, then the path, also with its length first. An empty record is therefore 4 + 4
 * + 4 + 1 + 4 = 17 bytes. Records are written back to back into a MemoryStream and read from a
 * stream made of its bytes, and ReadResult returns the bytes the record took. On damaged input the
 * reader must end at the end of the data, and fields it could not read come back empty or zero.
 */
#include "common/ResultsFile.h"

#include <gtest/gtest.h>

#include "common/MemoryStream.h"

namespace {

// Serializes one record into a fresh memory stream and returns exactly the bytes WriteResult
// produced.
std::string Encode(const TResultsRec& rec) {
  MemoryStream stream;
  WriteResult(stream, rec);
  return stream.Bytes();
}

// Builds a length field lowest byte first, going through uint32_t so a negative length keeps its
// bit pattern: -5 becomes FB FF FF FF.
std::string LengthBytes(int32_t length) {
  const auto u = static_cast<uint32_t>(length);
  return {static_cast<char>(u), static_cast<char>(u >> 8), static_cast<char>(u >> 16),
          static_cast<char>(u >> 24)};
}

// Twelve zero bytes are the three empty lengths for maker, name and version, byte 12 is the
// verification, and the last four are the empty path's length.
TEST(ResultsFile, EmptyRecordIsSeventeenBytes) {
  TResultsRec rec;
  rec.Verification = 2;
  std::string expected(12, '\0');
  expected += '\x02';
  expected += std::string(4, '\0');
  EXPECT_EQ(Encode(rec), expected);
}

// 4 + 3 for "ABC", 4 for the empty name, 4 + 3 for "1.0", 1 for the verification and 4 for the
// empty path make 23.
TEST(ResultsFile, TwentyThreeByteExample) {
  TResultsRec rec{"ABC", "", "1.0", 1, ""};
  const std::string expected("\x03\0\0\0" "ABC" "\0\0\0\0" "\x03\0\0\0" "1.0" "\x01" "\0\0\0\0", 23);
  EXPECT_EQ(Encode(rec), expected);
}

// A 300-byte path and a 255-byte maker need more than one length byte, and each read must stop
// exactly where the next record begins; e.g. the first record takes 17 + 5 + 6 + 3 + 19 = 50
// bytes.
TEST(ResultsFile, RoundTripsRecordsBackToBack) {
  const std::vector<TResultsRec> records = {
      {"Maker", "Editor", "2.0", 1, "C:\\Tools\\editor.exe"},
      {"", "", "", -1, std::string(300, 'p')},
      {std::string(255, 'k'), "x", "", 0, ""},
  };
  MemoryStream stream;
  for (const auto& rec : records) WriteResult(stream, rec);
  MemoryStream reader(stream.Bytes());
  for (const auto& rec : records) {
    TResultsRec got;
    const int32_t n = ReadResult(reader, got);
    EXPECT_EQ(got, rec);
    EXPECT_EQ(n, static_cast<int32_t>(17 + rec.AppMaker.size() + rec.AppName.size() +
                                      rec.Version.size() + rec.AppPath.size()));
  }
  EXPECT_EQ(reader.Position(), reader.Size());
}

// With all texts empty the verification sits at byte 12; -128 is written as 0x80 and must read
// back as -128, not 128.
TEST(ResultsFile, VerificationByteIsSigned) {
  for (int8_t code : {int8_t{-1}, int8_t{0}, int8_t{1}, int8_t{2}, int8_t{-128}}) {
    TResultsRec rec;
    rec.Verification = code;
    const std::string bytes = Encode(rec);
    EXPECT_EQ(static_cast<unsigned char>(bytes[12]), static_cast<unsigned char>(code));
    MemoryStream reader(bytes);
    TResultsRec got;
    ReadResult(reader, got);
    EXPECT_EQ(got.Verification, code);
  }
}

// The declared length of 5 covers "ab\0cd": the text stops at the zero byte, but all five bytes
// are skipped so that the name's length is read from the right place.
TEST(ResultsFile, ZeroByteEndsTextButAllDeclaredBytesAreConsumed) {
  std::string bytes = LengthBytes(5) + std::string("ab\0cd", 5) + LengthBytes(1) + "N" +
                      LengthBytes(0) + '\x01' + LengthBytes(0);
  MemoryStream reader(bytes);
  TResultsRec got;
  ReadResult(reader, got);
  EXPECT_EQ(got.AppMaker, "ab");
  EXPECT_EQ(got.AppName, "N");
  EXPECT_EQ(got.Verification, 1);
  EXPECT_EQ(reader.Position(), reader.Size());
}

// One damaged input, a label for the failure trace, and the record that ReadResult should leave.
struct DamagedCase {
  const char* what;
  std::string bytes;
  TResultsRec expected;
};

// A length past the end yields whatever bytes remain ("abc"). A negative length counts as empty
// and takes no bytes, so "xy" lands in the name. A verification byte of 0xFF reads as -1.
TEST(ResultsFile, DamagedRecordsNeverReadPastTheEnd) {
  const std::vector<DamagedCase> cases = {
      {"length beyond the end", LengthBytes(1000000000) + "abc", {"abc", "", "", 0, ""}},
      {"negative length", LengthBytes(-5) + LengthBytes(2) + "xy", {"", "xy", "", 0, ""}},
      {"length field cut short", std::string("\x07\0", 2), {"", "", "", 0, ""}},
      {"cut before verification", LengthBytes(1) + "m" + LengthBytes(0) + LengthBytes(0),
       {"m", "", "", 0, ""}},
      {"cut inside path", LengthBytes(0) + LengthBytes(0) + LengthBytes(0) + '\xFF' +
                              LengthBytes(10) + "C:\\",
       {"", "", "", -1, "C:\\"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    MemoryStream reader(c.bytes);
    // Starts from non-empty values so that fields the damaged data never reaches must show as
    // reset rather than left over.
    TResultsRec got{"old", "old", "old", 9, "old"};
    ReadResult(reader, got);
    EXPECT_EQ(got, c.expected);
    EXPECT_EQ(reader.Position(), reader.Size());
  }
}

}  // namespace
