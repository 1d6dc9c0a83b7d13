/*
 * Supplies the defaults by which a function that implements just `evaluate` also serves as a bound
 * check.
 */
#include "ruleset/RuleFunction.h"

#include <utility>

namespace vostrela::ruleset {

Violations RuleFunction::evaluateViolations(json::Value value, json::Value options) const {
  return withoutPaths(evaluate(value, options));
}

RuleFunction::Check RuleFunction::bind(json::Value options) const {
  // The call is virtual, so a function that overrides `evaluateViolations` keeps its paths without
  // overriding `bind`.
  return [this, options](json::Value value) { return evaluateViolations(value, options); };
}

Violations RuleFunction::withoutPaths(Messages messages) {
  Violations violations;
  for (std::string& message : messages) violations.push_back({std::move(message)});
  return violations;
}

}  // namespace vostrela::ruleset
