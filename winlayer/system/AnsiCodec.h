// Text between the system's ANSI code page (CP_ACP) and UTF-8, over the Windows code page
// functions. Bytes that do not convert become the code page's default character.
#pragma once

#include "ports/TextCodec.h"

class AnsiCodec : public TextCodec {
public:
  std::string AnsiToUtf8(const std::string& text) const override;
  std::string Utf8ToAnsi(const std::string& text) const override;
};
