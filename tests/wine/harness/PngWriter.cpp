/*
 * Builds a PNG in memory from RGB pixels. EncodePng puts a filter byte before each row, wraps the
 * rows in a zlib stream of stored blocks with StoredZlib, and writes the chunks through PutChunk,
 * which adds each chunk's length and a CRC-32.
 */
#include "tests/wine/harness/PngWriter.h"

#include <array>

namespace wt {

namespace {

uint32_t Crc32(const std::string& bytes, size_t from) {
  // Built on the first call only and shared by every later one; each entry is the byte's remainder
  // after eight shift steps.
  static const auto table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t n = 0; n < 256; ++n) {
      uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  uint32_t crc = 0xFFFFFFFFu;
  for (size_t i = from; i < bytes.size(); ++i)
    crc = table[(crc ^ static_cast<uint8_t>(bytes[i])) & 0xFF] ^ (crc >> 8);
  return crc ^ 0xFFFFFFFFu;
}

void PutBigEndian(std::string& out, uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>(value >> shift));
}

void PutChunk(std::string& out, const char* type, const std::string& data) {
  PutBigEndian(out, static_cast<uint32_t>(data.size()));
  const size_t typeAt = out.size();
  out.append(type, 4);
  out += data;
  // The CRC covers the type and the data from typeAt on, not the length before them.
  PutBigEndian(out, Crc32(out, typeAt));
}

// A zlib stream of stored deflate blocks (at most 65535 bytes each) with its Adler-32.
std::string StoredZlib(const std::vector<uint8_t>& raw) {
  std::string out = "\x78\x01";
  size_t at = 0;
  do {
    // For 150000 bytes the blocks hold 65535, 65535 and 18930 bytes, and only the last is flagged
    // final; an empty input still gets one empty final block, as the do loop runs once.
    const size_t size = std::min<size_t>(65535, raw.size() - at);
    const bool last = at + size == raw.size();
    out.push_back(last ? 1 : 0);
    // The length goes low byte first, then its ones' complement, also low byte first.
    out.push_back(static_cast<char>(size & 0xFF));
    out.push_back(static_cast<char>(size >> 8));
    out.push_back(static_cast<char>(~size & 0xFF));
    out.push_back(static_cast<char>((~size >> 8) & 0xFF));
    out.append(reinterpret_cast<const char*>(raw.data()) + at, size);
    at += size;
  } while (at < raw.size());
  uint32_t a = 1, b = 0;
  for (uint8_t byte : raw) {
    a = (a + byte) % 65521;
    b = (b + a) % 65521;
  }
  PutBigEndian(out, (b << 16) | a);
  return out;
}

}  // namespace

std::string EncodePng(int width, int height, const std::vector<uint8_t>& rgb) {
  std::vector<uint8_t> raw;
  raw.reserve(static_cast<size_t>(height) * (1 + 3 * static_cast<size_t>(width)));
  for (int y = 0; y < height; ++y) {
    raw.push_back(0);  // filter: none
    // Row y starts 3 * width * y bytes into rgb: width 4 puts row 2 at byte 24.
    const auto row = rgb.begin() + static_cast<ptrdiff_t>(y) * width * 3;
    raw.insert(raw.end(), row, row + width * 3);
  }
  std::string header;
  PutBigEndian(header, static_cast<uint32_t>(width));
  PutBigEndian(header, static_cast<uint32_t>(height));
  header += std::string("\x08\x02\x00\x00\x00", 5);  // 8 bits, RGB, deflate, filter 0, no interlace

  std::string png = "\x89PNG\r\n\x1a\n";
  PutChunk(png, "IHDR", header);
  PutChunk(png, "IDAT", StoredZlib(raw));
  PutChunk(png, "IEND", "");
  return png;
}

}  // namespace wt
