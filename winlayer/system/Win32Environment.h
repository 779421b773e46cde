// The process's environment variables over GetEnvironmentVariableW: names and values in UTF-8,
// whatever the ANSI code page holds. Holds no handle.
#pragma once

#include "ports/Environment.h"

class Win32Environment : public EnvironmentVariables {
public:
  std::optional<std::string> Get(const std::string& name) const override;
};
