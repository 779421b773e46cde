#include "scanner/logic/EnvironmentReferences.h"

#include <optional>

#include "common/AnsiText.h"

namespace {

struct ViewVariable {
  const char* Name;     // as a program names it, upper-cased
  const char* Bits64;   // where a program of each view finds its value
  const char* Bits32;
};

// A 64-bit program's ProgramFiles is also in ProgramW6432, which every process on 64-bit
// Windows has, so the 64-bit view comes out right whichever view the scanner runs in itself.
// Where the view's own variable is missing (32-bit Windows has one view), the name's own
// value holds.
constexpr ViewVariable kViewVariables[] = {
    {"PROGRAMFILES", "ProgramW6432", "ProgramFiles(x86)"},
    {"COMMONPROGRAMFILES", "CommonProgramW6432", "CommonProgramFiles(x86)"},
};

std::optional<std::string> ValueInView(const std::string& name, RegistryView view,
                                       const EnvironmentVariables& variables) {
  const std::string upper = UpperCase(name);
  for (const auto& variable : kViewVariables) {
    if (upper != variable.Name) continue;
    const char* own = view == RegistryView::Bits64 ? variable.Bits64 : variable.Bits32;
    if (auto value = variables.Get(own)) return value;
    break;
  }
  return variables.Get(name);
}

}  // namespace

std::string ExpandEnvironmentReferences(const std::string& text, RegistryView view,
                                        const EnvironmentVariables& variables) {
  std::string expanded;
  expanded.reserve(text.size());
  size_t at = 0;
  while (at < text.size()) {
    const size_t open = text.find('%', at);
    if (open == std::string::npos) break;
    expanded.append(text, at, open - at);
    const size_t close = text.find('%', open + 1);
    if (close != std::string::npos && close > open + 1) {
      if (auto value = ValueInView(text.substr(open + 1, close - open - 1), view, variables)) {
        expanded += *value;
        at = close + 1;
        continue;
      }
    }
    // No such variable: the "%" stays, and the text after it is read on as plain text.
    expanded += '%';
    at = open + 1;
  }
  expanded.append(text, at, std::string::npos);
  return expanded;
}
