/*
 * Builds and shows the failure box. Describe rethrows the exception in flight to get a class name
 * and message. The module and offset come from the code address, and ApplicationErrorText joins
 * the parts. ApplicationErrorBox passes the session question to ProbeSession and the box to
 * ShowApplicationError.
 */
#include "scanner/program/ApplicationError.h"

#include <windows.h>

#include <cstdio>
#include <new>

#include "ports/Exceptions.h"
#include "winlayer/system/SessionProbe.h"

std::string ApplicationErrorText(const std::string& className, const std::string& moduleName,
                                 uintptr_t address, const std::string& message) {
  char where[32];
  // Zero-padded to 16 digits: offset 0x1A2B prints as 0000000000001A2B.
  std::snprintf(where, sizeof where, "%016llX", static_cast<unsigned long long>(address));
  std::string text = "Exception " + className + " in module " + moduleName + " at " + where +
                     ".\n" + message;
  if (!message.empty() && message.back() != '.') text += ".";
  return text;
}

namespace {

struct Failure {
  std::string ClassName;
  std::string Message;
};

Failure Describe(const std::exception_ptr& failure) {
  try {
    // The handlers are tried in order: bad_alloc derives from std::exception, so it must come
    // before that handler to get its own name.
    std::rethrow_exception(failure);
  } catch (const Exception& e) {
    return {e.ClassName(), e.Message()};
  } catch (const std::bad_alloc&) {
    return {"EOutOfMemory", "Out of memory"};
  } catch (const std::exception& e) {
    return {"Exception", e.what()};
  } catch (...) {
    return {"Exception", "Unknown failure"};
  }
}

std::string ModuleNameWithoutFolder(HMODULE module) {
  char path[MAX_PATH] = {};
  GetModuleFileNameA(module, path, MAX_PATH);
  const std::string full = path;
  const auto slash = full.find_last_of("\\/");
  return slash == std::string::npos ? full : full.substr(slash + 1);
}

}  // namespace

void ShowApplicationError(const std::exception_ptr& failure, const void* codeAddress) {
  const Failure described = Describe(failure);
  HMODULE module = nullptr;
  GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                         GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                     static_cast<const char*>(codeAddress), &module);
  // For a module based at 0x140000000 and an address 0x140001A2B, the offset is 0x1A2B. When no
  // module contains the address, module stays null and the offset is the whole address.
  const uintptr_t offset =
      reinterpret_cast<uintptr_t>(codeAddress) - reinterpret_cast<uintptr_t>(module);
  const std::string text = ApplicationErrorText(described.ClassName,
                                                ModuleNameWithoutFolder(module), offset,
                                                described.Message);
  MessageBoxA(nullptr, text.c_str(), "Application Error", MB_TASKMODAL | MB_ICONSTOP | MB_OK);
}

SessionFacts ApplicationErrorBox::Session() { return ProbeSession(); }

void ApplicationErrorBox::Show(const std::exception_ptr& failure) {
  ShowApplicationError(failure, codeAddress_);
}
