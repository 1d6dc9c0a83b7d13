/*
 * Counts how many of the listed properties the object has and accepts a count of one; a value or
 * options of the wrong kind give a message instead.
 */
#include "ruleset/functions/XorFunction.h"

#include <algorithm>

#include "ruleset/functions/Arguments.h"

namespace vostrela::ruleset::functions {

Messages XorFunction::evaluate(json::Value value, json::Value options) const {
  if (!value.isObject()) return {"Value must be an object for xor check"};
  const json::Value properties = options["properties"];
  if (!properties.isArray()) return {"XOR function requires a 'properties' option"};

  // A null property counts as absent: with "a" and "b" listed, {"a": 1, "b": null} gives 1 and
  // passes.
  const auto count = std::ranges::count_if(properties.elements(), [&](json::Value property) {
    return !is_nullish(value[option_text(property)]);
  });
  if (count == 1) return {};
  return {"Exactly one of " + option_text(properties) + " must be present, but " +
          (count == 0 ? "none" : std::to_string(count)) + " were found"};
}

}  // namespace vostrela::ruleset::functions
