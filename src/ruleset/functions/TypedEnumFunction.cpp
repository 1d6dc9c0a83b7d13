/*
 * Checks a value first for its type and then against the listed entries, and returns at the first
 * failure with a single message. Missing options are reported as messages too, in the same way as
 * a bad value.
 */
#include "ruleset/functions/TypedEnumFunction.h"

#include "ruleset/functions/Arguments.h"

namespace vostrela::ruleset::functions {
namespace {

// An unknown type name matches no value, so it shows up as a type mismatch.
bool matches_type(json::Value value, std::string_view type) {
  if (type == "string") return value.isString();
  if (type == "number") return value.isNumber();
  if (type == "integer") return value.isIntegral();
  return type == "boolean" && value.isBoolean();
}

// `value` must already have passed `matches_type`; the entry may be of another type. For "string"
// the entry is turned into text first, and for "number" 1 and 1.0 are equal as doubles.
bool values_match(json::Value value, json::Value entry, std::string_view type) {
  if (type == "string") return value.asString() == option_text(entry);
  if (type == "number") return entry.isNumber() && value.asDouble() == entry.asDouble();
  if (type == "integer") return entry.isNumber() && to_int64(value) == to_int64(entry);
  return value == entry;
}

}  // namespace

Messages TypedEnumFunction::evaluate(json::Value value, json::Value options) const {
  if (is_nullish(value)) return {"Value must not be null"};
  const auto type = string_option(options, "type");
  if (!type) return {"TypedEnum function requires a 'type' option"};
  const json::Value values = options["values"];
  if (!values.isArray()) return {"TypedEnum function requires a 'values' option"};

  if (!matches_type(value, *type)) return {"Value type does not match expected type: " + *type};
  for (const json::Value entry : values.elements()) {
    if (values_match(value, entry, *type)) return {};
  }
  return {"Value is not in the typed enum list"};
}

}  // namespace vostrela::ruleset::functions
