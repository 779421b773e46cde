// An in-memory registry below two roots, with keys in enumeration order, typed values and keys
// that refuse to be opened for reading. It keeps TRegistry's one-current-key rule and logs every call, so
// tests can check what was opened and that keys are closed again.
#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/StringList.h"
#include "ports/Exceptions.h"
#include "ports/Registry.h"

enum class RegType { Sz, ExpandSz, Dword, Binary };

struct FakeKey {
  struct Value {
    std::string Name;
    RegType Type;
    std::string Data;
  };
  std::string Name;
  bool AccessDenied = false;
  std::vector<std::unique_ptr<FakeKey>> SubKeys;
  std::vector<Value> Values;

  FakeKey* Find(const std::string& name) {
    for (auto& sub : SubKeys)
      if (SameText(sub->Name, name)) return sub.get();
    return nullptr;
  }
  FakeKey& Sub(const std::string& name) {
    if (FakeKey* found = Find(name)) return *found;
    SubKeys.push_back(std::make_unique<FakeKey>());
    SubKeys.back()->Name = name;
    return *SubKeys.back();
  }
};

class FakeRegistry : public RegistryFactory {
public:
  // The key at a path below HKEY_LOCAL_MACHINE ("Software\\M\\A"), made with its parents.
  FakeKey& Key(const std::string& path) { return *Walk(LocalMachine, path, true); }
  void Value(const std::string& path, const std::string& name, RegType type,
             const std::string& data) {
    Key(path).Values.push_back({name, type, data});
  }

  std::unique_ptr<RegistryReader> Create() override;

  FakeKey LocalMachine;
  FakeKey CurrentUser;
  int Created = 0;
  int Destroyed = 0;
  int OpenKeysLeft = 0;               // keys current when a reader was destroyed
  std::vector<std::string> Log;       // "open <path>" / "fail <path>" / "close" / "read <name>"
  std::function<void(const std::string&)> OnOpen;  // called with each path before it opens

  // The key at path below root; with make, missing keys are added.
  static FakeKey* Walk(FakeKey& root, const std::string& path, bool make) {
    FakeKey* key = &root;
    size_t start = 0;
    while (start <= path.size()) {
      const size_t end = std::min(path.find('\\', start), path.size());
      const std::string part = path.substr(start, end - start);
      if (!part.empty()) {
        FakeKey* next = make ? &key->Sub(part) : key->Find(part);
        if (!next) return nullptr;
        key = next;
      } else if (!make && end != path.size()) {
        return nullptr;  // an empty part inside the path names no key
      }
      start = end + 1;
    }
    return key;
  }
};

class FakeRegistryReader : public RegistryReader {
public:
  explicit FakeRegistryReader(FakeRegistry& registry) : registry_(registry) { ++registry_.Created; }
  ~FakeRegistryReader() override {
    if (current_) ++registry_.OpenKeysLeft;
    ++registry_.Destroyed;
  }

  void SetRootKey(RegistryRoot root) override {
    current_ = nullptr;
    root_ = root == RegistryRoot::LocalMachine ? &registry_.LocalMachine : &registry_.CurrentUser;
  }

  bool OpenKey(const std::string& path) override {
    if (registry_.OnOpen) registry_.OnOpen(path);
    FakeKey* key = nullptr;
    if (path.size() > 1 && path[0] == '\\')
      key = FakeRegistry::Walk(*root_, path.substr(1), false);
    if (!key || key->AccessDenied) {
      registry_.Log.push_back("fail " + path);
      return false;
    }
    registry_.Log.push_back("open " + path);
    current_ = key;
    return true;
  }

  bool HasSubKeys() override { return current_ && !current_->SubKeys.empty(); }

  void GetKeyNames(std::vector<std::string>& names) override {
    if (!current_) return;
    for (const auto& sub : current_->SubKeys) names.push_back(sub->Name);
  }

  void CloseKey() override {
    registry_.Log.push_back("close");
    current_ = nullptr;
  }

  std::string ReadString(const std::string& valueName) override {
    registry_.Log.push_back("read " + valueName);
    if (!current_) return "";
    for (const auto& value : current_->Values) {
      if (!SameText(value.Name, valueName)) continue;
      if (value.Type != RegType::Sz && value.Type != RegType::ExpandSz) {
        if (value.Data.empty()) return "";
        throw ERegistryException("Invalid data type for '" + valueName + "'");
      }
      return value.Data.substr(0, value.Data.find('\0'));
    }
    return "";
  }

private:
  FakeRegistry& registry_;
  FakeKey* root_ = &registry_.CurrentUser;
  FakeKey* current_ = nullptr;
};

inline std::unique_ptr<RegistryReader> FakeRegistry::Create() {
  return std::make_unique<FakeRegistryReader>(*this);
}
