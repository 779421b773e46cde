// The registry as the scanner reads it (the class library's TRegistry, read side): one current
// key at a time, every key opened for reading only, in the registry's 32-bit view, and never
// created. The scanner never writes to the registry.
#pragma once

#include <memory>
#include <string>
#include <vector>

enum class RegistryRoot { CurrentUser, LocalMachine };

class RegistryReader {
public:
  virtual ~RegistryReader() = default;  // closes the current key
  virtual void SetRootKey(RegistryRoot root) = 0;
  // An absolute path ("\" + path below the root). True when the key exists and could be
  // opened for reading: it becomes current and the previous current key is closed. False
  // changes nothing; a missing key is never created.
  virtual bool OpenKey(const std::string& path) = 0;
  virtual bool HasSubKeys() = 0;
  // Names of the current key's sub-keys in enumeration order, appended to names.
  virtual void GetKeyNames(std::vector<std::string>& names) = 0;
  virtual void CloseKey() = 0;
  // REG_SZ / REG_EXPAND_SZ as stored, cut at the first NUL; "" without key or value; raises
  // ERegistryException "Invalid data type for '%s'" for other non-empty data.
  virtual std::string ReadString(const std::string& valueName) = 0;
};

// Makes a fresh registry object (root HKEY_CURRENT_USER, no key open).
class RegistryFactory {
public:
  virtual ~RegistryFactory() = default;
  virtual std::unique_ptr<RegistryReader> Create() = 0;
};
