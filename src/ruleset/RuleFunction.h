#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "json/Value.h"

namespace vostrela::ruleset {

/// One problem that a rule function found.
struct Violation {
  std::optional<std::string> message{};
  /// Below the examined value, such as contact.email or [0].id; absent or empty for the value
  /// itself.
  std::optional<std::string> path{};

  bool operator==(const Violation&) const = default;
};

using Violations = std::vector<Violation>;
using Messages = std::vector<std::string>;

/// The check that a rule's action applies to each selected value. Any thread may call it, and
/// whatever it throws ends the run.
///
/// The value is the missing one when the action's field is not there. The options are an object,
/// or the missing value when the action gives none.
class RuleFunction {
 public:
  using Check = std::function<Violations(json::Value)>;

  virtual ~RuleFunction() = default;

  /// One message per problem; none when the value passes.
  virtual Messages evaluate(json::Value value, json::Value options) const = 0;

  /// The messages of `evaluate` without paths, unless the function knows better.
  virtual Violations evaluateViolations(json::Value value, json::Value options) const;

  /// The name by which an action refers to the function.
  virtual std::string name() const = 0;

  /// `evaluateViolations` with these options, which a function may compile here once for all
  /// values. Valid as long as the function and the options are.
  virtual Check bind(json::Value options) const;

 protected:
  static Violations withoutPaths(Messages messages);
};

}  // namespace vostrela::ruleset
