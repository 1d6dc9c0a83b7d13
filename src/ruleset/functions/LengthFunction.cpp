/*
 * Measures a value and compares the result with the inclusive bounds `min` and `max`; a bound that
 * int_option cannot read is ignored. The lower bound is tested first and ends the check, so there
 * is at most one message.
 */
#include "ruleset/functions/LengthFunction.h"

#include "ruleset/functions/Arguments.h"
#include "text/Utf8.h"

namespace vostrela::ruleset::functions {
namespace {

// Texts count in UTF-16 units, so U+1F600 has length 2. Numbers and booleans have no length.
std::optional<std::int64_t> resolve_length(json::Value value) {
  if (value.isString()) return text::utf16_length(value.asString());
  if (value.isArray() || value.isObject()) return value.size();
  return std::nullopt;
}

Messages out_of_bounds(std::int64_t length, const char* relation, std::int32_t bound) {
  return {"Length " + std::to_string(length) + relation + std::to_string(bound)};
}

}  // namespace

Messages LengthFunction::evaluate(json::Value value, json::Value options) const {
  if (is_nullish(value)) return {"Value must not be null for length check"};
  const auto length = resolve_length(value);
  if (!length) return {"Value must be a string, array, or object for length check"};

  // With min 2 and max 4, lengths 2 and 4 pass, while 1 and 5 are reported.
  if (const auto min = int_option(options, "min"); min && *length < *min) {
    return out_of_bounds(*length, " is less than minimum ", *min);
  }
  if (const auto max = int_option(options, "max"); max && *length > *max) {
    return out_of_bounds(*length, " is greater than maximum ", *max);
  }
  return {};
}

}  // namespace vostrela::ruleset::functions
