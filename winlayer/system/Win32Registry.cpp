#include "winlayer/system/Win32Registry.h"

#include "ports/Exceptions.h"
#include "winlayer/system/WideText.h"

namespace {

// https://learn.microsoft.com/windows/win32/winprog64/accessing-an-alternate-registry-view
constexpr REGSAM kReadAccess = KEY_READ | KEY_WOW64_32KEY;

}  // namespace

void Win32Registry::SetRootKey(RegistryRoot root) {
  CloseKey();
  root_ = root == RegistryRoot::LocalMachine ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER;
}

// The path goes to the wide function, turned from the ANSI code page just as RegOpenKeyExA turns
// it: Wine's RegOpenKeyExA refuses a path of more than 260 characters (ERROR_MORE_DATA), though
// the registry holds far longer ones (up to 255 characters per key name, and many levels). The
// whole path still goes in one call rather than level by level, so the registry resolves it as
// it did: the 32-bit view applies to the full path as 64-bit Windows maps it, no right is needed
// on the keys above, and a missing level fails the open. Names read back stay ANSI.
bool Win32Registry::OpenKey(const std::string& path) {
  const bool absolute = !path.empty() && path[0] == '\\';
  HKEY base = absolute || !current_ ? root_ : current_.Get();
  const std::wstring subKey = ToWide(CP_ACP, absolute ? path.substr(1) : path);
  HKEY key = nullptr;
  if (RegOpenKeyExW(base, subKey.c_str(), 0, kReadAccess, &key) != ERROR_SUCCESS) return false;
  current_.Reset(key);
  return true;
}

bool Win32Registry::HasSubKeys() {
  DWORD subKeys = 0;
  return current_ &&
         RegQueryInfoKeyA(current_.Get(), nullptr, nullptr, nullptr, &subKeys, nullptr, nullptr,
                          nullptr, nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS &&
         subKeys > 0;
}

void Win32Registry::GetKeyNames(std::vector<std::string>& names) {
  if (!current_) return;
  DWORD longest = 0;
  if (RegQueryInfoKeyA(current_.Get(), nullptr, nullptr, nullptr, nullptr, &longest, nullptr,
                       nullptr, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
    return;
  std::string name(longest + 1, '\0');
  for (DWORD index = 0;; ++index) {
    DWORD length = static_cast<DWORD>(name.size());
    const LONG result = RegEnumKeyExA(current_.Get(), index, name.data(), &length, nullptr,
                                      nullptr, nullptr, nullptr);
    if (result == ERROR_MORE_DATA) {  // a key added meanwhile with a longer name
      name.resize(name.size() * 2 + 256);
      --index;
      continue;
    }
    if (result != ERROR_SUCCESS) return;
    names.emplace_back(name.data(), length);
  }
}

void Win32Registry::CloseKey() { current_.Reset(); }

std::string Win32Registry::ReadString(const std::string& valueName) {
  if (!current_) return "";
  DWORD type = 0;
  DWORD size = 0;
  if (RegQueryValueExA(current_.Get(), valueName.c_str(), nullptr, &type, nullptr, &size) !=
      ERROR_SUCCESS)
    return "";
  if (size == 0) return "";
  std::string data(size, '\0');
  LONG result;
  while ((result = RegQueryValueExA(current_.Get(), valueName.c_str(), nullptr, &type,
                                    reinterpret_cast<BYTE*>(data.data()), &size)) == ERROR_MORE_DATA)
    data.resize(size);
  if (result != ERROR_SUCCESS) return "";
  data.resize(size);
  if (type != REG_SZ && type != REG_EXPAND_SZ)
    throw ERegistryException("Invalid data type for '" + valueName + "'");
  const auto zero = data.find('\0');
  if (zero != std::string::npos) data.resize(zero);
  return data;
}
