#pragma once

#include <string>

#include "json/Value.h"

// JSON has no missing value, NaN or infinity: the first is written as null, the others as strings.
namespace json {

/// One member per line, indented by two spaces per object; arrays add no lines and no indentation.
std::string write_pretty(Value value);

/// No white space at all.
std::string write_compact(Value value);

}  // namespace json
