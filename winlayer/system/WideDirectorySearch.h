// The directory search by the file system's own names: FindFirstFileExW / FindNextFileW on the
// extended-length form of a UTF-8 pattern, so that a folder is reached whatever script its name
// is in and however deep it lies, with DirectorySearch's attribute-mask rule and reparse tags.
// Each entry carries its name in UTF-8 and in the ANSI code page, as WideCharToMultiByte
// converts it (CP_ACP with the code page's best fit: the name FindFirstFileA would give). The
// listing owns its search handle and ends it (FindClose) when destroyed.
#pragma once

#include "winlayer/system/DirectorySearch.h"

struct WideFind {
  using Data = WIN32_FIND_DATAW;
  static HANDLE First(const std::string& utf8Pattern, Data& data);
  static bool Next(HANDLE find, Data& data);
  static void SetNames(const Data& data, TSearchRec& entry);
};

using WideDirectorySearch = BasicDirectorySearch<WideFind>;
