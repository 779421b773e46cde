#include "winlayer/system/LongPath.h"

#include <windows.h>

#include "winlayer/system/WideText.h"

namespace {

// https://learn.microsoft.com/windows/win32/fileio/naming-a-file#win32-file-namespaces
bool HasPrefix(const std::wstring& path, const wchar_t* prefix) {
  return path.compare(0, wcslen(prefix), prefix) == 0;
}

std::wstring FullPath(const std::wstring& path) {
  std::wstring full(MAX_PATH, L'\0');
  for (;;) {
    // A buffer that is too small makes the call answer the size it needs, terminating zero
    // included, so a length below the buffer size means the path fitted.
    const DWORD length =
        GetFullPathNameW(path.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
    if (length == 0) return path;
    if (length < full.size()) {
      full.resize(length);
      return full;
    }
    full.resize(length);
  }
}

}  // namespace

std::wstring ExtendedLengthPath(const std::string& path) {
  if (path.empty()) return {};
  const std::wstring wide = ToWide(CP_UTF8, path);
  if (HasPrefix(wide, L"\\\\?\\")) return wide;
  const std::wstring full = FullPath(wide);
  if (HasPrefix(full, L"\\\\?\\") || HasPrefix(full, L"\\\\.\\")) return full;
  // \\server\share\a becomes \\?\UNC\server\share\a.
  if (HasPrefix(full, L"\\\\")) return L"\\\\?\\UNC\\" + full.substr(2);
  return L"\\\\?\\" + full;
}
