// Environment variables of a test's own: names match without regard to the case of "a" to "z",
// as Windows matches them.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "common/AnsiText.h"
#include "ports/Environment.h"

class FakeEnvironment : public EnvironmentVariables {
public:
  void Set(const std::string& name, const std::string& value) { values_[UpperCase(name)] = value; }
  std::optional<std::string> Get(const std::string& name) const override {
    const auto found = values_.find(UpperCase(name));
    if (found == values_.end()) return std::nullopt;
    return found->second;
  }

private:
  std::map<std::string, std::string> values_;
};
