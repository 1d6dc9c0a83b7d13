#pragma once

#include "ruleset/RuleFunction.h"

namespace vostrela::ruleset::functions {

/// Requires a text, an array or an object to be from `min` to `max` long.
class LengthFunction final : public RuleFunction {
 public:
  Messages evaluate(json::Value value, json::Value options) const override;
  std::string name() const override { return "length"; }
};

}  // namespace vostrela::ruleset::functions
