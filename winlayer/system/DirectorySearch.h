// The directory search FindFirst / FindNext / FindClose over FindFirstFileA, with the class
// library's attribute-mask rule: an entry that has the hidden, system, volume-label or
// directory attribute is skipped unless the mask names that attribute (faAnyFile, 63, skips
// nothing; "." and ".." are listed like any folder). Each entry carries its reparse tag. A
// listing reads the folder's entries and opens none of them, so a file that a cloud-files
// provider keeps online only is not downloaded. The listing owns its search handle and ends it
// (FindClose) when destroyed.
#pragma once

#include <windows.h>

#include <memory>
#include <string>

#include "ports/FileSystem.h"
#include "winlayer/system/Handles.h"

class DirectorySearch : public DirectoryListing {
public:
  // Null when the listing cannot start or no entry passes the mask; else the listing with
  // entry set to its first entry.
  static std::unique_ptr<DirectorySearch> FindFirst(const std::string& pattern, int attrMask,
                                                    TSearchRec& entry);
  bool FindNext(TSearchRec& entry) override;

private:
  DirectorySearch(FindHandle find, int excluded) : find_(std::move(find)), excluded_(excluded) {}
  // Advances to the next entry that passes the mask, starting with the one in data_.
  bool Deliver(TSearchRec& entry);
  FindHandle find_;
  int excluded_;
  WIN32_FIND_DATAA data_ = {};
};
