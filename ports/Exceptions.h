// The failures of the system, as exception classes that carry the class name the error boxes
// show ("Exception EFCreateError in module ...") and the message text.
#pragma once

#include <stdexcept>
#include <string>

class Exception : public std::runtime_error {
public:
  explicit Exception(const std::string& message) : std::runtime_error(message) {}
  virtual const char* ClassName() const { return "Exception"; }
  std::string Message() const { return what(); }
};

#define VT_EXCEPTION_CLASS(Name, Base)                                       \
  class Name : public Base {                                                 \
  public:                                                                    \
    using Base::Base;                                                        \
    const char* ClassName() const override { return #Name; }                 \
  }

// Stream and file errors.
VT_EXCEPTION_CLASS(EStreamError, Exception);
VT_EXCEPTION_CLASS(EFCreateError, EStreamError);  // "Cannot create file %s"
VT_EXCEPTION_CLASS(EFOpenError, EStreamError);    // "Cannot open file %s"
VT_EXCEPTION_CLASS(EWriteError, EStreamError);    // "Cannot write file %s"
VT_EXCEPTION_CLASS(ERegistryException, Exception);  // "Invalid data type for '%s'"
VT_EXCEPTION_CLASS(EIniFileException, Exception);   // "Unable to write to %s"
VT_EXCEPTION_CLASS(EStringListError, Exception);    // "Unable to insert a line"
VT_EXCEPTION_CLASS(EDatabaseError, Exception);      // "resultsTbl: Cannot perform ..."
VT_EXCEPTION_CLASS(EDBEngineError, EDatabaseError); // the engine's own text

#undef VT_EXCEPTION_CLASS

// A run-time library input/output failure, chosen by the operating system's error number.
class EInOutError : public Exception {
public:
  explicit EInOutError(int errorCode) : Exception(TextFor(errorCode)), ErrorCode(errorCode) {}
  const char* ClassName() const override { return "EInOutError"; }
  const int ErrorCode;

  static std::string TextFor(int errorCode) {
    switch (errorCode) {
      case 2: return "File not found";
      case 3: return "Invalid filename";
      case 4: return "Too many open files";
      case 5: return "File access denied";
      default: return "I/O error " + std::to_string(errorCode);
    }
  }
};
