#include "winlayer/system/Win32Registry.h"

#include "ports/Exceptions.h"
#include "winlayer/system/WideText.h"

namespace {

// The data of a value, read whole: false when it is missing or cannot be read. A value that
// grows between the calls is read again at its new size.
template <typename Char, typename Query>
bool QueryValue(Query query, DWORD& type, std::basic_string<Char>& data) {
  DWORD size = 0;
  if (query(&type, nullptr, &size) != ERROR_SUCCESS) return false;
  std::string bytes(size, '\0');
  LONG result;
  while ((result = query(&type, reinterpret_cast<BYTE*>(bytes.data()), &size)) == ERROR_MORE_DATA)
    bytes.resize(size);
  if (result != ERROR_SUCCESS) return false;
  data.assign(reinterpret_cast<const Char*>(bytes.data()), size / sizeof(Char));
  return true;
}

// Text of the kinds REG_SZ and REG_EXPAND_SZ, cut at its first zero; raises for data of another
// kind unless it is empty.
template <typename Char>
bool TextOfValue(DWORD type, std::basic_string<Char>& data, const std::string& valueName) {
  if (data.empty()) return false;
  if (type != REG_SZ && type != REG_EXPAND_SZ)
    throw ERegistryException("Invalid data type for '" + valueName + "'");
  const auto zero = data.find(Char{});
  if (zero != std::basic_string<Char>::npos) data.resize(zero);
  return true;
}

}  // namespace

void Win32Registry::SetRootKey(RegistryRoot root) {
  CloseKey();
  root_ = root == RegistryRoot::LocalMachine ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER;
}

// https://learn.microsoft.com/windows/win32/winprog64/accessing-an-alternate-registry-view
void Win32Registry::SetView(RegistryView view) {
  view_ = view == RegistryView::Bits64 ? KEY_WOW64_64KEY : KEY_WOW64_32KEY;
}

// The whole path goes in one call rather than level by level, so the registry resolves it as
// it did: the view applies to the full path as 64-bit Windows maps it, no right is needed on the
// keys above, and a missing level fails the open. The wide function takes paths of any length
// (Wine's RegOpenKeyExA refuses one of more than 260 characters) and every key's own name.
bool Win32Registry::OpenKey(const std::string& path) {
  const bool absolute = !path.empty() && path[0] == '\\';
  HKEY base = absolute || !current_ ? root_ : current_.Get();
  const std::wstring subKey = ToWide(CP_UTF8, absolute ? path.substr(1) : path);
  HKEY key = nullptr;
  if (RegOpenKeyExW(base, subKey.c_str(), 0, KEY_READ | view_, &key) != ERROR_SUCCESS)
    return false;
  current_.Reset(key);
  return true;
}

bool Win32Registry::HasSubKeys() {
  DWORD subKeys = 0;
  return current_ &&
         RegQueryInfoKeyW(current_.Get(), nullptr, nullptr, nullptr, &subKeys, nullptr, nullptr,
                          nullptr, nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS &&
         subKeys > 0;
}

// RegEnumKeyExW gives each name as the registry holds it; RegEnumKeyExA would give the ANSI
// form, in which two names can agree and which may name no key at all.
void Win32Registry::GetKeyNames(std::vector<std::string>& names) {
  if (!current_) return;
  DWORD longest = 0;
  if (RegQueryInfoKeyW(current_.Get(), nullptr, nullptr, nullptr, nullptr, &longest, nullptr,
                       nullptr, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
    return;
  std::wstring name(longest + 1, L'\0');
  for (DWORD index = 0;; ++index) {
    DWORD length = static_cast<DWORD>(name.size());
    const LONG result = RegEnumKeyExW(current_.Get(), index, name.data(), &length, nullptr,
                                      nullptr, nullptr, nullptr);
    if (result == ERROR_MORE_DATA) {  // a key added meanwhile with a longer name
      name.resize(name.size() * 2 + 256);
      --index;
      continue;
    }
    if (result != ERROR_SUCCESS) return;
    names.push_back(FromWide(CP_UTF8, name.substr(0, length)));
  }
}

void Win32Registry::CloseKey() { current_.Reset(); }

std::string Win32Registry::ReadString(const std::string& valueName) {
  if (!current_) return "";
  DWORD type = 0;
  std::string data;
  const auto query = [&](DWORD* kind, BYTE* buffer, DWORD* size) {
    return RegQueryValueExA(current_.Get(), valueName.c_str(), nullptr, kind, buffer, size);
  };
  if (!QueryValue(query, type, data) || !TextOfValue(type, data, valueName)) return "";
  return data;
}

RegistryString Win32Registry::ReadStringUtf8(const std::string& valueName) {
  if (!current_) return {};
  const std::wstring wideName = ToWide(CP_UTF8, valueName);
  DWORD type = 0;
  std::wstring data;
  const auto query = [&](DWORD* kind, BYTE* buffer, DWORD* size) {
    return RegQueryValueExW(current_.Get(), wideName.c_str(), nullptr, kind, buffer, size);
  };
  if (!QueryValue(query, type, data) || !TextOfValue(type, data, valueName)) return {};
  return {FromWide(CP_UTF8, data), type == REG_EXPAND_SZ};
}
