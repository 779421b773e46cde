// The expansion of "%NAME%" references in a REG_EXPAND_SZ value, as ExpandEnvironmentStrings
// expands them, with the variables that a program of one registry view sees: a 32-bit program
// on 64-bit Windows finds the "(x86)" folders in ProgramFiles and CommonProgramFiles.
#pragma once

#include <string>

#include "ports/Environment.h"
#include "ports/Registry.h"

// text in UTF-8. A reference to a variable that is not set stays as written, and its closing
// "%" may open the next reference, as ExpandEnvironmentStrings leaves them.
std::string ExpandEnvironmentReferences(const std::string& text, RegistryView view,
                                        const EnvironmentVariables& variables);
