#pragma once

#include <memory>
#include <span>
#include <string_view>

#include "Explanation.h"
#include "json/Value.h"

namespace jsonschema {

using Branches = std::span<const std::shared_ptr<const Explanation>>;

/// Adds what is worth saying about an "anyOf" or "oneOf" whose branches have all failed: the faults
/// in the branch that the author of the value most likely meant.
void explain_alternatives(std::string_view keyword, Branches branches, json::Value value,
                          Explanation& explanation);

}  // namespace jsonschema
