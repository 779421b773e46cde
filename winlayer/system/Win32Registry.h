// The registry object of the ports over advapi32 (the class library's TRegistry, read side):
// a root, a view, at most one current key (owned, closed when replaced, by CloseKey and by the
// destructor). Every key is opened with KEY_READ, which a standard user holds on
// HKEY_LOCAL_MACHINE\Software, and with the view's flag (KEY_WOW64_64KEY or KEY_WOW64_32KEY),
// so the same build reads either view on 64-bit Windows; 32-bit Windows ignores the flags and
// reads its one view. No key is ever created. Paths with a leading "\" are absolute below the
// root; others are relative to the current key. Paths and key names go through the wide
// functions in UTF-8, so a key named in any script opens by its own name and a path of any
// length opens; ReadString alone reads in ANSI.
#pragma once

#include <windows.h>

#include "ports/Registry.h"
#include "winlayer/system/Handles.h"

class Win32Registry : public RegistryReader {
public:
  void SetRootKey(RegistryRoot root) override;
  void SetView(RegistryView view) override;
  bool OpenKey(const std::string& path) override;
  bool HasSubKeys() override;
  void GetKeyNames(std::vector<std::string>& names) override;
  void CloseKey() override;
  std::string ReadString(const std::string& valueName) override;
  RegistryString ReadStringUtf8(const std::string& valueName) override;

private:
  HKEY root_ = HKEY_CURRENT_USER;
  REGSAM view_ = KEY_WOW64_64KEY;
  RegKey current_;
};

class Win32RegistryFactory : public RegistryFactory {
public:
  std::unique_ptr<RegistryReader> Create() override { return std::make_unique<Win32Registry>(); }
};
