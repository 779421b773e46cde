#include "winlayer/system/DirectorySearch.h"

std::unique_ptr<DirectorySearch> DirectorySearch::FindFirst(const std::string& pattern,
                                                            int attrMask, TSearchRec& entry) {
  const int excluded = ~attrMask & (faHidden | faSysFile | faVolumeID | faDirectory);
  // Cleared: Wine writes no reparse tag into dwReserved0 and leaves what the buffer held.
  WIN32_FIND_DATAA data = {};
  FindHandle find(FindFirstFileA(pattern.c_str(), &data));
  if (!find) return nullptr;
  std::unique_ptr<DirectorySearch> search(new DirectorySearch(std::move(find), excluded));
  search->data_ = data;
  if (!search->Deliver(entry)) return nullptr;
  return search;
}

bool DirectorySearch::FindNext(TSearchRec& entry) {
  if (!FindNextFileA(find_.Get(), &data_)) return false;
  return Deliver(entry);
}

bool DirectorySearch::Deliver(TSearchRec& entry) {
  while (static_cast<int>(data_.dwFileAttributes) & excluded_)
    if (!FindNextFileA(find_.Get(), &data_)) return false;
  entry.Name = data_.cFileName;
  entry.Attr = static_cast<int>(data_.dwFileAttributes);
  // dwReserved0 holds the reparse tag only for a reparse point; otherwise it is undefined.
  entry.ReparseTag = (data_.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) ? data_.dwReserved0 : 0;
  return true;
}
