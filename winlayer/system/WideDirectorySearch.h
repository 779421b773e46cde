// The directory search by the file system's own names: FindFirstFileExW / FindNextFileW on the
// extended-length form of a UTF-8 pattern, so that a folder is reached whatever script its name
// is in and however deep it lies, with DirectorySearch's attribute-mask rule and reparse tags.
// Each entry carries its name in UTF-8 and in the ANSI code page, as WideCharToMultiByte
// converts it (CP_ACP with the code page's best fit: the name FindFirstFileA would give). The
// listing owns its search handle and ends it (FindClose) when destroyed.
#pragma once

#include <windows.h>

#include <memory>
#include <string>

#include "ports/FileSystem.h"
#include "winlayer/system/Handles.h"

class WideDirectorySearch : public DirectoryListing {
public:
  // Null when the listing cannot start or no entry passes the mask; else the listing with
  // entry set to its first entry.
  static std::unique_ptr<WideDirectorySearch> FindFirst(const std::string& utf8Pattern,
                                                        int attrMask, TSearchRec& entry);
  bool FindNext(TSearchRec& entry) override;

private:
  WideDirectorySearch(FindHandle find, int excluded) : find_(std::move(find)), excluded_(excluded) {}
  // Advances to the next entry that passes the mask, starting with the one in data_.
  bool Deliver(TSearchRec& entry);
  FindHandle find_;
  int excluded_;
  WIN32_FIND_DATAW data_ = {};
};
