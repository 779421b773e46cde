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

}  // namespace

HANDLE WideFind::First(const std::string& utf8Pattern, Data& data) {
  // https://learn.microsoft.com/windows/win32/api/fileapi/nf-fileapi-findfirstfileexw
  // FindExInfoBasic: no short names, which the search never reads.
  return FindFirstFileExW(ListingPath(utf8Pattern).c_str(), FindExInfoBasic, &data,
                          FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH);
}

bool WideFind::Next(HANDLE find, Data& data) { return FindNextFileW(find, &data) != 0; }

// Most names are ASCII, the same bytes in UTF-8 and in every ANSI code page; only the others
// need the code page functions.
void WideFind::SetNames(const Data& data, TSearchRec& entry) {
  entry.Utf8Name.clear();
  for (const wchar_t* c = data.cFileName; *c; ++c) {
    if (*c >= 0x80) {
      const std::wstring wide = data.cFileName;
      entry.Utf8Name = FromWide(CP_UTF8, wide);
      entry.Name = FromWide(CP_ACP, wide);
      return;
    }
    entry.Utf8Name += static_cast<char>(*c);
  }
  entry.Name = entry.Utf8Name;
}
