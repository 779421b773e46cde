// The process's environment variables, read only: what a program's own expansion of
// "%NAME%" references finds. One implementation runs over Win32; tests use a fake.
#pragma once

#include <optional>
#include <string>

class EnvironmentVariables {
public:
  virtual ~EnvironmentVariables() = default;
  // The value of the variable name (letter case does not count, as in Windows), both in UTF-8;
  // nothing when the process has no such variable.
  virtual std::optional<std::string> Get(const std::string& name) const = 0;
};
