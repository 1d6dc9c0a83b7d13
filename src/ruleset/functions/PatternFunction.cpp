/*
 * Compiles the expressions `match` and `notMatch` once and searches values for them. prepare makes
 * a Requirement for each option that is present, and the test it returns runs check on its own
 * copy of them. The first requirement that fails ends the check.
 */
#include "ruleset/functions/PatternFunction.h"

#include <vector>

#include "regex/Pattern.h"
#include "ruleset/functions/Arguments.h"

namespace vostrela::ruleset::functions {
namespace {

struct Requirement {
  // The result that the search must have: true for `match`, false for `notMatch`.
  bool mustMatch;
  std::string source;
  /// Absent when the source is not valid.
  std::optional<regex::Pattern> pattern;
};

// Turns an invalid source into nullopt because prepare must not throw; check reports it later.
std::optional<regex::Pattern> compile(std::string_view source) {
  try {
    return regex::Pattern(source);
  } catch (const errors::InvalidArgumentError&) {
    return std::nullopt;
  }
}

Messages check(json::Value value, const std::vector<Requirement>& requirements) {
  if (!value.isString()) return {"Value must be a string for pattern matching"};
  for (const auto& [must_match, source, pattern] : requirements) {
    if (!pattern) return {"Invalid regex pattern: " + source};
    // For the value "ba" and the source "^a" the search gives false: that fails as `match` and
    // passes as `notMatch`.
    if (pattern->search(value.asString()) == must_match) continue;
    if (must_match) return {"Value must match pattern: " + source};
    return {"Value must not match pattern: " + source};
  }
  return {};
}

}  // namespace

PatternFunction::Test PatternFunction::prepare(json::Value options) const {
  std::vector<Requirement> requirements;
  for (const bool must_match : {true, false}) {
    if (const auto source = string_option(options, must_match ? "match" : "notMatch")) {
      requirements.push_back({must_match, *source, compile(*source)});
    }
  }
  return [requirements](json::Value value) { return check(value, requirements); };
}

}  // namespace vostrela::ruleset::functions
