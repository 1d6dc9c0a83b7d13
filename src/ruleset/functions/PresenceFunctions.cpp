/*
 * Tests values for presence without reading options. truthy and falsy share is_truthy and so are
 * exact opposites, while defined and undefined ask only whether the value is missing.
 */
#include "ruleset/functions/PresenceFunctions.h"

namespace vostrela::ruleset::functions {
namespace {

// Numbers are settled first: -0.0 equals 0 and is not truthy, while NaN is. Texts count by length,
// so "false" is truthy.
bool is_truthy(json::Value value) {
  if (value.isNumber()) return value.asDouble() != 0;
  return value.asBoolean() || !value.asString().empty() || value.size() > 0;
}

}  // namespace

Messages TruthyFunction::evaluate(json::Value value, json::Value) const {
  if (is_truthy(value)) return {};
  return {"Value must be truthy"};
}

Messages FalsyFunction::evaluate(json::Value value, json::Value) const {
  if (!is_truthy(value)) return {};
  return {"Value must be falsy"};
}

Messages DefinedFunction::evaluate(json::Value value, json::Value) const {
  if (!value.isMissing()) return {};
  return {"Value must be defined"};
}

Messages UndefinedFunction::evaluate(json::Value value, json::Value) const {
  if (value.isMissing()) return {};
  return {"Value must not be defined"};
}

}  // namespace vostrela::ruleset::functions
