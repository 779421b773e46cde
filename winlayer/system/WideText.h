// Text between a Windows code page and UTF-16. The layer speaks ANSI; it turns to the wide
// functions where their ANSI forms are narrower (Wine's RegOpenKeyExA, for one, takes no sub-key
// path of more than 260 characters). Bytes that do not convert become the code page's default
// character.
#pragma once

#include <windows.h>

#include <string>

std::wstring ToWide(UINT codePage, const std::string& text);
std::string FromWide(UINT codePage, const std::wstring& wide);
