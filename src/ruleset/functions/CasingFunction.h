#pragma once

#include "ruleset/RuleFunction.h"

namespace vostrela::ruleset::functions {

/// Requires a text to be written in the casing `type`.
class CasingFunction final : public RuleFunction {
 public:
  Messages evaluate(json::Value value, json::Value options) const override;
  std::string name() const override { return "casing"; }
};

}  // namespace vostrela::ruleset::functions
