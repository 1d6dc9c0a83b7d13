#pragma once

#include <vector>

#include "Explanation.h"
#include "json/Value.h"
#include "jsonschema/Schema.h"

namespace jsonschema {

/// The distinct failures in the explanation of a whole instance, with their paths and texts.
std::vector<Violation> list_violations(const Explanation& explanation, json::Value instance);

}  // namespace jsonschema
