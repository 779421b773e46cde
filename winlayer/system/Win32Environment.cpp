#include "winlayer/system/Win32Environment.h"

#include "winlayer/system/WideText.h"

// https://learn.microsoft.com/windows/win32/api/processenv/nf-processenv-getenvironmentvariablew
// Asked with no buffer, the function gives the size the value needs with its terminating zero,
// so even a variable with an empty value answers 1; 0 means there is no such variable.
std::optional<std::string> Win32Environment::Get(const std::string& name) const {
  if (name.empty()) return std::nullopt;
  const std::wstring wideName = ToWide(CP_UTF8, name);
  std::wstring value;
  for (DWORD size = GetEnvironmentVariableW(wideName.c_str(), nullptr, 0); size > 0;) {
    value.resize(size);
    const DWORD length = GetEnvironmentVariableW(wideName.c_str(), value.data(), size);
    if (length < size) {  // else the value grew meanwhile: length is the size it needs now
      value.resize(length);
      return FromWide(CP_UTF8, value);
    }
    size = length;
  }
  return std::nullopt;
}
