/*
 * Converts between the ANSI code page and UTF-8, each direction through a UTF-16 string.
 */
#include "winlayer/system/AnsiCodec.h"

#include "winlayer/system/WideText.h"

std::string AnsiCodec::AnsiToUtf8(const std::string& text) const {
  return FromWide(CP_UTF8, ToWide(CP_ACP, text));
}

std::string AnsiCodec::Utf8ToAnsi(const std::string& text) const {
  return FromWide(CP_ACP, ToWide(CP_UTF8, text));
}
