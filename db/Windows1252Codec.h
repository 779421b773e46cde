// The ANSI code page Windows-1252 (Western European) converted to and from UTF-8 without the
// operating system: the codec of the native builds and tests. Bytes 0x81, 0x8D, 0x8F, 0x90 and
// 0x9D, unassigned in the code page, map to U+0081 and so on, as Windows maps them, so every
// byte survives a round trip. A character that the code page lacks, or a malformed UTF-8
// sequence, becomes "?".
#pragma once

#include "ports/TextCodec.h"

class Windows1252Codec : public TextCodec {
public:
  std::string AnsiToUtf8(const std::string& text) const override;
  std::string Utf8ToAnsi(const std::string& text) const override;
};
