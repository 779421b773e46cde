// A registry tree of a test's own, under HKEY_CURRENT_USER\VeltraskTest\<case>, standing in for
// HKEY_LOCAL_MACHINE in a program run by veltrask_testhost (which remaps HKEY_LOCAL_MACHINE to
// the fixture's key with RegOverridePredefKey before it runs the scanner's start-up routine).
// The tree is removed when the fixture is made and again when it is destroyed.
#pragma once

#include <windows.h>

#include <string>

namespace wt {

class RegistryFixture {
public:
  explicit RegistryFixture(const std::string& caseName);
  ~RegistryFixture();
  RegistryFixture(const RegistryFixture&) = delete;
  RegistryFixture& operator=(const RegistryFixture&) = delete;

  // The fixture's key below HKEY_CURRENT_USER, e.g. "VeltraskTest\Scan.Walk": the test host's
  // first argument.
  const std::string& KeyPath() const { return keyPath_; }

  // Creates a key (and the keys above it); path is relative to the fixture's root, written
  // like a path below HKEY_LOCAL_MACHINE: "Software\Maker\App\1.0".
  void AddKey(const std::string& path);
  // Sets a REG_SZ value (valueName "" is the key's default value); creates the key.
  void SetString(const std::string& path, const std::string& valueName, const std::string& text);
  // Sets a value of any type with raw data.
  void SetValue(const std::string& path, const std::string& valueName, DWORD type,
                const std::string& data);
  // The same in UTF-8, through the wide functions: keys, value names and text in any script.
  void AddKeyUtf8(const std::string& path);
  void SetTextUtf8(const std::string& path, const std::string& valueName, DWORD type,
                   const std::string& text);
  // The computer name the scanner reads (SYSTEM\CurrentControlSet\Control\ComputerName\...).
  void SetComputerName(const std::string& name);
  // An App Paths entry whose default value is path.
  void SetAppPath(const std::string& exeName, const std::string& path);

private:
  std::string keyPath_;
};

}  // namespace wt
