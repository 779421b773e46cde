#include "winlayer/system/WideDirectorySearch.h"

#include "winlayer/system/LongPath.h"
#include "winlayer/system/WideText.h"

namespace {

// A pattern below a drive's root ("C:\...") is whole already and is prefixed as it is: the
// system's normalisation could change a name (it drops a segment's trailing period).
std::wstring ListingPath(const std::string& pattern) {
  const bool driveRooted = pattern.size() >= 3 && pattern[1] == ':' && pattern[2] == '\\';
  return driveRooted ? L"\\\\?\\" + ToWide(CP_UTF8, pattern) : ExtendedLengthPath(pattern);
}

// Most names are ASCII, the same bytes in UTF-8 and in every ANSI code page; only the others
// need the code page functions.
void SetNames(const wchar_t* name, TSearchRec& entry) {
  entry.Utf8Name.clear();
  for (const wchar_t* c = name; *c; ++c) {
    if (*c >= 0x80) {
      const std::wstring wide = name;
      entry.Utf8Name = FromWide(CP_UTF8, wide);
      entry.Name = FromWide(CP_ACP, wide);
      return;
    }
    entry.Utf8Name += static_cast<char>(*c);
  }
  entry.Name = entry.Utf8Name;
}

}  // namespace

std::unique_ptr<WideDirectorySearch> WideDirectorySearch::FindFirst(const std::string& utf8Pattern,
                                                                    int attrMask,
                                                                    TSearchRec& entry) {
  const int excluded = ~attrMask & (faHidden | faSysFile | faVolumeID | faDirectory);
  // Cleared: Wine writes no reparse tag into dwReserved0 and leaves what the buffer held.
  WIN32_FIND_DATAW data = {};
  // https://learn.microsoft.com/windows/win32/api/fileapi/nf-fileapi-findfirstfileexw
  // FindExInfoBasic: no short names, which the search never reads.
  FindHandle find(FindFirstFileExW(ListingPath(utf8Pattern).c_str(), FindExInfoBasic, &data,
                                   FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH));
  if (!find) return nullptr;
  std::unique_ptr<WideDirectorySearch> search(new WideDirectorySearch(std::move(find), excluded));
  search->data_ = data;
  if (!search->Deliver(entry)) return nullptr;
  return search;
}

bool WideDirectorySearch::FindNext(TSearchRec& entry) {
  if (!FindNextFileW(find_.Get(), &data_)) return false;
  return Deliver(entry);
}

bool WideDirectorySearch::Deliver(TSearchRec& entry) {
  while (static_cast<int>(data_.dwFileAttributes) & excluded_)
    if (!FindNextFileW(find_.Get(), &data_)) return false;
  SetNames(data_.cFileName, entry);
  entry.Attr = static_cast<int>(data_.dwFileAttributes);
  // dwReserved0 holds the reparse tag only for a reparse point; otherwise it is undefined.
  entry.ReparseTag = (data_.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) ? data_.dwReserved0 : 0;
  return true;
}
