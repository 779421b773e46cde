/*
 * Creates and fills a registry tree below HKEY_CURRENT_USER for one test case, and deletes it
 * again. Every setter goes through CreateKey, which makes the key with all keys above it, reports
 * a failed create as a test failure and hands back an empty RegKey, so the setter then writes
 * nothing. The UTF-8 forms differ only in converting with CP_UTF8 and writing with RegSetValueExW.
 */
#include "tests/wine/harness/RegistryFixture.h"

#include <gtest/gtest.h>

#include "winlayer/system/Handles.h"
#include "winlayer/system/WideText.h"

namespace wt {

namespace {

// The wide function: Wine's RegCreateKeyExA takes no path of more than 260 characters.
RegKey CreateKey(const std::string& path, UINT codePage = CP_ACP) {
  HKEY key = nullptr;
  const LONG result = RegCreateKeyExW(HKEY_CURRENT_USER, ToWide(codePage, path).c_str(), 0,
                                      nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr);
  EXPECT_EQ(result, ERROR_SUCCESS) << "cannot create HKCU\\" << path;
  return RegKey(result == ERROR_SUCCESS ? key : nullptr);
}

}  // namespace

RegistryFixture::RegistryFixture(const std::string& caseName)
    : keyPath_("VeltraskTest\\" + caseName) {
  // Deleting first removes a tree left by a run that never reached the destructor, so stale keys
  // or values never show up in this case.
  RegDeleteTreeA(HKEY_CURRENT_USER, keyPath_.c_str());
  // The returned key is closed at once; the call only creates the root.
  CreateKey(keyPath_);
}

RegistryFixture::~RegistryFixture() { RegDeleteTreeA(HKEY_CURRENT_USER, keyPath_.c_str()); }

void RegistryFixture::AddKey(const std::string& path) { CreateKey(keyPath_ + "\\" + path); }

void RegistryFixture::SetString(const std::string& path, const std::string& valueName,
                                const std::string& text) {
  // The data takes the terminating NUL along: "ab" is written as 3 bytes.
  SetValue(path, valueName, REG_SZ, std::string(text.c_str(), text.size() + 1));
}

void RegistryFixture::SetValue(const std::string& path, const std::string& valueName, DWORD type,
                               const std::string& data) {
  RegKey key = CreateKey(keyPath_ + "\\" + path);
  if (!key) return;
  EXPECT_EQ(RegSetValueExA(key.Get(), valueName.c_str(), 0, type,
                           reinterpret_cast<const BYTE*>(data.data()),
                           static_cast<DWORD>(data.size())),
            ERROR_SUCCESS)
      << "cannot set " << path << "\\" << valueName;
}

void RegistryFixture::AddKeyUtf8(const std::string& path) {
  CreateKey(keyPath_ + "\\" + path, CP_UTF8);
}

void RegistryFixture::SetTextUtf8(const std::string& path, const std::string& valueName,
                                  DWORD type, const std::string& text) {
  RegKey key = CreateKey(keyPath_ + "\\" + path, CP_UTF8);
  if (!key) return;
  const std::wstring data = ToWide(CP_UTF8, text);
  EXPECT_EQ(RegSetValueExW(key.Get(), ToWide(CP_UTF8, valueName).c_str(), 0, type,
                           reinterpret_cast<const BYTE*>(data.c_str()),
                           static_cast<DWORD>((data.size() + 1) * sizeof(wchar_t))),
            ERROR_SUCCESS)
      << "cannot set " << path << "\\" << valueName;
}

void RegistryFixture::SetComputerName(const std::string& name) {
  SetString("SYSTEM\\CurrentControlSet\\Control\\ComputerName\\ComputerName", "ComputerName", name);
}

void RegistryFixture::SetAppPath(const std::string& exeName, const std::string& path) {
  // The empty value name sets the key's default value, which holds the program's path here.
  SetString("Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\" + exeName, "", path);
}

}  // namespace wt
