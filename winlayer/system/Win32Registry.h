// The registry object of the ports over advapi32 (the class library's TRegistry, read side):
// a root, at most one current key (owned, closed when replaced, by CloseKey and by the
// destructor), every key opened with KEY_ALL_ACCESS. Paths with a leading "\" are absolute
// below the root; others are relative to the current key.
#pragma once

#include <windows.h>

#include "ports/Registry.h"
#include "winlayer/system/Handles.h"

class Win32Registry : public RegistryReader {
public:
  void SetRootKey(RegistryRoot root) override;
  bool OpenKey(const std::string& path, bool canCreate) override;
  bool HasSubKeys() override;
  void GetKeyNames(std::vector<std::string>& names) override;
  void CloseKey() override;
  std::string ReadString(const std::string& valueName) override;

private:
  HKEY root_ = HKEY_CURRENT_USER;
  RegKey current_;
};

class Win32RegistryFactory : public RegistryFactory {
public:
  std::unique_ptr<RegistryReader> Create() override { return std::make_unique<Win32Registry>(); }
};
