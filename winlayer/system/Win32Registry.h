// The registry object of the ports over advapi32 (the class library's TRegistry, read side):
// a root, at most one current key (owned, closed when replaced, by CloseKey and by the
// destructor). Every key is opened with KEY_READ, which a standard user holds on
// HKEY_LOCAL_MACHINE\Software, and in the 32-bit view (KEY_WOW64_32KEY), so a scanner built
// for x86-64 sees what 32-bit programs see: the installed applications' own keys rather than
// Wow6432Node as a maker. (A 32-bit build would read the same: on 32-bit Windows the flag is
// ignored and the one view is read.) No key is ever created. Paths with a leading "\" are absolute below the root; others are
// relative to the current key. A path of any length opens (it goes to the wide function);
// names and values are read in ANSI.
#pragma once

#include <windows.h>

#include "ports/Registry.h"
#include "winlayer/system/Handles.h"

class Win32Registry : public RegistryReader {
public:
  void SetRootKey(RegistryRoot root) override;
  bool OpenKey(const std::string& path) override;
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
