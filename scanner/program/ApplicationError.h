// The scanner's top-level failure road: the task-modal "Application Error" box that names the
// exception's class, the module and an address, and then its message.
#pragma once

#include <cstdint>
#include <exception>
#include <string>

#include "ports/FailureBox.h"

// "Exception <class> in module <module> at <address>.\n<message>" with a "." after the
// message unless it is empty or already ends with one. address is printed as 16 hex digits.
std::string ApplicationErrorText(const std::string& className, const std::string& moduleName,
                                 uintptr_t address, const std::string& message);

// Shows the box for the exception in flight (call inside a catch block): no owner window,
// MB_TASKMODAL | MB_ICONSTOP | MB_OK. codeAddress is an address inside the failing code of
// this program; the box shows it as an offset into the program file.
void ShowApplicationError(const std::exception_ptr& failure, const void* codeAddress);

// The failure box of the scanner program: the process's session as ProbeSession reads it, and
// the box above for codeAddress.
class ApplicationErrorBox : public FailureBox {
public:
  explicit ApplicationErrorBox(const void* codeAddress) : codeAddress_(codeAddress) {}
  SessionFacts Session() override;
  void Show(const std::exception_ptr& failure) override;

private:
  const void* codeAddress_;
};
