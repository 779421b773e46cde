// See ErrorBoxText.h for the rule.
#include "admin/logic/app/ErrorBoxText.h"

namespace app {

std::string ErrorBoxText(const std::string& message) {
  if (message.empty()) return message;
  const auto last = static_cast<unsigned char>(message.back());
  return last > static_cast<unsigned char>('.') ? message + "." : message;
}

}  // namespace app
