// Windows-1252 <-> UTF-8 by table, for the native builds.
#include "db/Windows1252Codec.h"

#include <cstdint>

namespace {

// Unicode of the bytes 0x80..0x9F; the unassigned five map to the C1 control of their number.
constexpr uint16_t kHighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Bytes 0x80..0x9F go through the table; every other byte is its own code point, so each result
// lies below 0x10000.
uint32_t ToUnicode(unsigned char byte) {
  if (byte >= 0x80 && byte < 0xA0) return kHighControls[byte - 0x80];
  return byte;
}

// Returns the byte or -1 when the code page lacks the character; e.g. U+0081 fits neither direct
// range and is found at table index 1, giving 0x81.
int FromUnicode(uint32_t code) {
  if (code < 0x80 || (code >= 0xA0 && code <= 0xFF)) return static_cast<int>(code);
  for (int i = 0; i < 32; ++i)
    if (kHighControls[i] == code) return 0x80 + i;
  return -1;
}

// Its one caller passes ToUnicode's results, all below 0x10000, so three bytes suffice; e.g. 0xE9
// gives 0xC0|3 = 0xC3, then 0x80|0x29 = 0xA9.
void AppendUtf8(std::string& out, uint32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

// Decodes one UTF-8 sequence at text[i]; advances i; returns -1 for a malformed one.
int64_t DecodeUtf8(const std::string& text, size_t& i) {
  const auto lead = static_cast<unsigned char>(text[i++]);
  if (lead < 0x80) return lead;
  int extra = 0;
  uint32_t code = 0;
  if ((lead & 0xE0) == 0xC0) {
    extra = 1;
    code = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2;
    code = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3;
    code = lead & 0x07;
  } else {
    // A stray continuation byte or a lead above 0xF7 is malformed and consumes only itself.
    return -1;
  }
  for (int k = 0; k < extra; ++k) {
    // A missing or wrong continuation byte is not consumed, so Utf8ToAnsi's loop decodes it afresh
    // as the next lead.
    if (i >= text.size() || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) return -1;
    code = (code << 6) | (static_cast<unsigned char>(text[i++]) & 0x3F);
  }
  return code;
}

}  // namespace

std::string Windows1252Codec::AnsiToUtf8(const std::string& text) const {
  std::string out;
  out.reserve(text.size() + text.size() / 2);
  for (const char c : text) AppendUtf8(out, ToUnicode(static_cast<unsigned char>(c)));
  return out;
}

std::string Windows1252Codec::Utf8ToAnsi(const std::string& text) const {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    const int64_t code = DecodeUtf8(text, i);
    // A four-byte sequence decodes above 0xFFFF, fails the table search and, like a malformed one,
    // becomes a single "?".
    const int byte = code < 0 ? -1 : FromUnicode(static_cast<uint32_t>(code));
    out += byte < 0 ? '?' : static_cast<char>(byte);
  }
  return out;
}
