#pragma once

#include <string_view>

#include "Program.h"

namespace jsonpath {

/// Checks the syntax and the types of function arguments. Throws SyntaxError or LimitError.
Program parse(std::string_view text);

}  // namespace jsonpath
