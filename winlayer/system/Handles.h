// Owners of the Win32 handles the layer and the test driver hold: one move-only type per kind
// of handle, closing it in its destructor. An owner may be empty (it then closes nothing);
// Release() hands the handle over without closing it.
#pragma once

#include <windows.h>

#include <utility>

template <typename Traits>
class OwnedHandle {
public:
  using Type = typename Traits::Type;

  OwnedHandle() = default;
  explicit OwnedHandle(Type handle) : handle_(handle) {}
  OwnedHandle(const OwnedHandle&) = delete;
  OwnedHandle& operator=(const OwnedHandle&) = delete;
  OwnedHandle(OwnedHandle&& other) noexcept : handle_(other.Release()) {}
  OwnedHandle& operator=(OwnedHandle&& other) noexcept {
    if (this != &other) Reset(other.Release());
    return *this;
  }
  ~OwnedHandle() { Reset(); }

  Type Get() const { return handle_; }
  bool Valid() const { return Traits::IsValid(handle_); }
  explicit operator bool() const { return Valid(); }

  Type Release() { return std::exchange(handle_, Traits::Empty()); }
  void Reset(Type handle = Traits::Empty()) {
    if (Traits::IsValid(handle_)) Traits::Close(handle_);
    handle_ = handle;
  }

private:
  Type handle_ = Traits::Empty();
};

// A kernel object handle (file, process, thread, event). CreateFileA reports failure with
// INVALID_HANDLE_VALUE, most other functions with null: both count as no handle.
struct KernelHandleTraits {
  using Type = HANDLE;
  static Type Empty() { return nullptr; }
  static bool IsValid(Type h) { return h != nullptr && h != INVALID_HANDLE_VALUE; }
  static void Close(Type h) { CloseHandle(h); }
};
using KernelHandle = OwnedHandle<KernelHandleTraits>;

// A directory search handle of FindFirstFileA or FindFirstFileExW, ended with FindClose.
struct FindHandleTraits {
  using Type = HANDLE;
  static Type Empty() { return INVALID_HANDLE_VALUE; }
  static bool IsValid(Type h) { return h != nullptr && h != INVALID_HANDLE_VALUE; }
  static void Close(Type h) { FindClose(h); }
};
using FindHandle = OwnedHandle<FindHandleTraits>;

// An open registry key. The predefined roots (HKEY_LOCAL_MACHINE, ...) are never put in one.
struct RegKeyTraits {
  using Type = HKEY;
  static Type Empty() { return nullptr; }
  static bool IsValid(Type h) { return h != nullptr; }
  static void Close(Type h) { RegCloseKey(h); }
};
using RegKey = OwnedHandle<RegKeyTraits>;

// A GDI object (bitmap, font, brush), deleted with DeleteObject.
struct GdiObjectTraits {
  using Type = HGDIOBJ;
  static Type Empty() { return nullptr; }
  static bool IsValid(Type h) { return h != nullptr; }
  static void Close(Type h) { DeleteObject(h); }
};
using GdiObject = OwnedHandle<GdiObjectTraits>;
