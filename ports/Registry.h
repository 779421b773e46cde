// The registry as the scanner reads it (the class library's TRegistry, read side): one current
// key at a time, every key opened for reading only, in the view that the reader is set to, and
// never created. The scanner never writes to the registry.
//
// Key paths and key names are UTF-8: the registry's own names, whatever the ANSI code page can
// hold, so that each key is opened by its own name. ReadString gives ANSI text as before;
// ReadStringUtf8 gives a value whole, with its kind.
#pragma once

#include <memory>
#include <string>
#include <vector>

enum class RegistryRoot { CurrentUser, LocalMachine };

// The two views that 64-bit Windows keeps of HKEY_LOCAL_MACHINE\Software: what 64-bit programs
// see, and what 32-bit programs see (below Software\Wow6432Node in the 64-bit view). Keys that
// Windows shares between the views are the same in both; keys outside the redirected branches
// (SYSTEM, HKEY_CURRENT_USER) are the same in both.
enum class RegistryView { Bits64, Bits32 };

// A text value as stored: Expandable for REG_EXPAND_SZ, whose environment references a program
// expands itself.
struct RegistryString {
  std::string Utf8;
  bool Expandable = false;
};

class RegistryReader {
public:
  virtual ~RegistryReader() = default;  // closes the current key
  virtual void SetRootKey(RegistryRoot root) = 0;
  // The view of every key opened from now on (TRegistry's access flags KEY_WOW64_64KEY and
  // KEY_WOW64_32KEY); a key already current stays as it was opened. A fresh reader reads the
  // 64-bit view.
  virtual void SetView(RegistryView view) = 0;
  // An absolute path ("\" + path below the root), in UTF-8. True when the key exists and could
  // be opened for reading: it becomes current and the previous current key is closed. False
  // changes nothing; a missing key is never created.
  virtual bool OpenKey(const std::string& path) = 0;
  virtual bool HasSubKeys() = 0;
  // Names of the current key's sub-keys in enumeration order, in UTF-8, appended to names.
  virtual void GetKeyNames(std::vector<std::string>& names) = 0;
  virtual void CloseKey() = 0;
  // valueName and the result in ANSI. REG_SZ / REG_EXPAND_SZ as stored, cut at the first NUL;
  // "" without key or value; raises ERegistryException "Invalid data type for '%s'" for other
  // non-empty data.
  virtual std::string ReadString(const std::string& valueName) = 0;
  // The same read with valueName and the text in UTF-8, and the value's kind.
  virtual RegistryString ReadStringUtf8(const std::string& valueName) = 0;
};

// Makes a fresh registry object (root HKEY_CURRENT_USER, 64-bit view, no key open).
class RegistryFactory {
public:
  virtual ~RegistryFactory() = default;
  virtual std::unique_ptr<RegistryReader> Create() = 0;
};
