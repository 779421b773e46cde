/*
 * Supplies the ANSI listing's system calls to BasicDirectorySearch, which drives First, Next and
 * SetNames in turn.
 */
#include "winlayer/system/DirectorySearch.h"

HANDLE AnsiFind::First(const std::string& pattern, Data& data) {
  return FindFirstFileA(pattern.c_str(), &data);
}

bool AnsiFind::Next(HANDLE find, Data& data) { return FindNextFileA(find, &data) != 0; }

void AnsiFind::SetNames(const Data& data, TSearchRec& entry) {
  entry.Name = data.cFileName;
  entry.Utf8Name.clear();
}
