// The directory search FindFirst / FindNext / FindClose over FindFirstFileA, with the class
// library's attribute-mask rule: an entry that has the hidden, system, volume-label or
// directory attribute is skipped unless the mask names that attribute (faAnyFile, 63, skips
// nothing; "." and ".." are listed like any folder). Each entry carries its reparse tag. A
// listing reads the folder's entries and opens none of them, so a file that a cloud-files
// provider keeps online only is not downloaded. The listing owns its search handle and ends it
// (FindClose) when destroyed. BasicDirectorySearch holds the rule for both kinds of listing:
// this ANSI one and the one by UTF-8 names (WideDirectorySearch.h).
#pragma once

#include <windows.h>

#include <memory>
#include <string>

#include "ports/FileSystem.h"
#include "winlayer/system/Handles.h"

// Find: the system's functions of one kind of listing, with its Data (WIN32_FIND_DATAA or W):
// First (the search handle for a pattern, or INVALID_HANDLE_VALUE), Next, and SetNames, which
// sets an entry's names from the data.
template <typename Find>
class BasicDirectorySearch : public DirectoryListing {
public:
  // Null when the listing cannot start or no entry passes the mask; else the listing with
  // entry set to its first entry.
  static std::unique_ptr<BasicDirectorySearch> FindFirst(const std::string& pattern,
                                                         int attrMask, TSearchRec& entry) {
    const int excluded = ~attrMask & (faHidden | faSysFile | faVolumeID | faDirectory);
    // Cleared: Wine writes no reparse tag into dwReserved0 and leaves what the buffer held.
    typename Find::Data data = {};
    FindHandle find(Find::First(pattern, data));
    if (!find) return nullptr;
    std::unique_ptr<BasicDirectorySearch> search(
        new BasicDirectorySearch(std::move(find), excluded));
    search->data_ = data;
    if (!search->Deliver(entry)) return nullptr;
    return search;
  }

  bool FindNext(TSearchRec& entry) override {
    return Find::Next(find_.Get(), data_) && Deliver(entry);
  }

private:
  BasicDirectorySearch(FindHandle find, int excluded)
      : find_(std::move(find)), excluded_(excluded) {}

  // Advances to the next entry that passes the mask, starting with the one in data_.
  bool Deliver(TSearchRec& entry) {
    while (static_cast<int>(data_.dwFileAttributes) & excluded_)
      if (!Find::Next(find_.Get(), data_)) return false;
    Find::SetNames(data_, entry);
    entry.Attr = static_cast<int>(data_.dwFileAttributes);
    // dwReserved0 holds the reparse tag only for a reparse point; otherwise it is undefined.
    entry.ReparseTag =
        (data_.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) ? data_.dwReserved0 : 0;
    return true;
  }

  FindHandle find_;
  int excluded_;
  typename Find::Data data_ = {};
};

// FindFirstFileA / FindNextFileA: Name as the ANSI function gives it, Utf8Name empty.
struct AnsiFind {
  using Data = WIN32_FIND_DATAA;
  static HANDLE First(const std::string& pattern, Data& data);
  static bool Next(HANDLE find, Data& data);
  static void SetNames(const Data& data, TSearchRec& entry);
};

using DirectorySearch = BasicDirectorySearch<AnsiFind>;
