#pragma once

#include <functional>

#include "ruleset/RuleFunction.h"

namespace vostrela::ruleset::functions {

/// A function whose options are worth compiling once.
class PreparedFunction : public RuleFunction {
 public:
  Messages evaluate(json::Value value, json::Value options) const final {
    return prepare(options)(value);
  }

  Check bind(json::Value options) const final {
    return [test = prepare(options)](json::Value value) { return withoutPaths(test(value)); };
  }

 protected:
  using Test = std::function<Messages(json::Value)>;

  /// Does not throw: a fault in the options shows only when a value is checked.
  virtual Test prepare(json::Value options) const = 0;
};

}  // namespace vostrela::ruleset::functions
