// An in-memory registry below two roots, with keys in enumeration order, typed values and keys
// that refuse to be opened for reading. It keeps TRegistry's one-current-key rule and logs every call, so
// tests can check what was opened and that keys are closed again.
//
// HKEY_LOCAL_MACHINE is held as 64-bit Windows holds it: the tree is the 64-bit view, and the
// 32-bit view of Software is Software\Wow6432Node, which the 64-bit view shows as a key of its
// own. A key shared by both views stands in the 32-bit view as a link to the 64-bit view's key.
// Names and values are UTF-8, as the wide functions give them; key names match without regard
// to the case of "a" to "z".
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
  FakeKey* SharedWith = nullptr;  // a shared key in the 32-bit view: the 64-bit view's key

  FakeKey& Resolved() { return SharedWith ? *SharedWith : *this; }
  FakeKey* Find(const std::string& name) {
    for (auto& sub : Resolved().SubKeys)
      if (SameText(sub->Name, name)) return &sub->Resolved();
    return nullptr;
  }
  FakeKey& Sub(const std::string& name) {
    if (FakeKey* found = Find(name)) return *found;
    auto& subKeys = Resolved().SubKeys;
    subKeys.push_back(std::make_unique<FakeKey>());
    subKeys.back()->Name = name;
    return *subKeys.back();
  }
};

class FakeRegistry : public RegistryFactory {
public:
  // The key at a path below HKEY_LOCAL_MACHINE ("Software\\M\\A") in a view, made with its
  // parents.
  FakeKey& Key(const std::string& path, RegistryView view = RegistryView::Bits64) {
    return *Walk(LocalMachine, InView(path, view), true);
  }
  FakeKey& Key32(const std::string& path) { return Key(path, RegistryView::Bits32); }
  // A key below Software that both views show: made in the 64-bit view, linked into the 32-bit
  // view (whose parents are made).
  FakeKey& SharedKey(const std::string& path) {
    FakeKey& key = Key(path);
    const auto slash = path.find_last_of('\\');
    FakeKey& parent32 = Key32(path.substr(0, slash));
    const std::string name = path.substr(slash + 1);
    if (!parent32.Find(name)) {
      parent32.SubKeys.push_back(std::make_unique<FakeKey>());
      parent32.SubKeys.back()->Name = name;
      parent32.SubKeys.back()->SharedWith = &key;
    }
    return key;
  }
  void Value(const std::string& path, const std::string& name, RegType type,
             const std::string& data, RegistryView view = RegistryView::Bits64) {
    Key(path, view).Values.push_back({name, type, data});
  }

  // Where a path of a view lies in the tree: the 32-bit view reads Software through
  // Software\Wow6432Node; every other branch is one in both views.
  static std::string InView(const std::string& path, RegistryView view) {
    const std::string software = "Software";
    if (view == RegistryView::Bits64 || !SameText(path.substr(0, software.size()), software) ||
        (path.size() > software.size() && path[software.size()] != '\\'))
      return path;
    return software + "\\Wow6432Node" + path.substr(software.size());
  }

  std::unique_ptr<RegistryReader> Create() override;

  FakeKey LocalMachine;
  FakeKey CurrentUser;
  int Created = 0;
  int Destroyed = 0;
  int OpenKeysLeft = 0;               // keys current when a reader was destroyed
  // "open <path>" / "fail <path>" / "close" / "read <name>"; opens in the 32-bit view as
  // "open32 <path>" / "fail32 <path>"
  std::vector<std::string> Log;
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

  void SetView(RegistryView view) override { view_ = view; }

  bool OpenKey(const std::string& path) override {
    if (registry_.OnOpen) registry_.OnOpen(path);
    FakeKey* key = nullptr;
    // Only HKEY_LOCAL_MACHINE has two views.
    const RegistryView view = root_ == &registry_.LocalMachine ? view_ : RegistryView::Bits64;
    if (path.size() > 1 && path[0] == '\\')
      key = FakeRegistry::Walk(*root_, FakeRegistry::InView(path.substr(1), view), false);
    const std::string suffix = view == RegistryView::Bits32 ? "32 " : " ";
    if (!key || key->AccessDenied) {
      registry_.Log.push_back("fail" + suffix + path);
      return false;
    }
    registry_.Log.push_back("open" + suffix + path);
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
    return Text(valueName).Utf8;
  }

  RegistryString ReadStringUtf8(const std::string& valueName) override {
    registry_.Log.push_back("readUtf8 " + valueName);
    return Text(valueName);
  }

private:
  // A text value as stored (the fake keeps no separate ANSI form), cut at its first zero.
  RegistryString Text(const std::string& valueName) const {
    if (!current_) return {};
    for (const auto& value : current_->Values) {
      if (!SameText(value.Name, valueName)) continue;
      if (value.Type != RegType::Sz && value.Type != RegType::ExpandSz) {
        if (value.Data.empty()) return {};
        throw ERegistryException("Invalid data type for '" + valueName + "'");
      }
      return {value.Data.substr(0, value.Data.find('\0')), value.Type == RegType::ExpandSz};
    }
    return {};
  }

  FakeRegistry& registry_;
  FakeKey* root_ = &registry_.CurrentUser;
  RegistryView view_ = RegistryView::Bits64;
  FakeKey* current_ = nullptr;
};

inline std::unique_ptr<RegistryReader> FakeRegistry::Create() {
  return std::make_unique<FakeRegistryReader>(*this);
}
