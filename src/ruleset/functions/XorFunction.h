#pragma once

#include "ruleset/RuleFunction.h"

namespace vostrela::ruleset::functions {

/// Requires an object to have exactly one of the `properties`.
class XorFunction final : public RuleFunction {
 public:
  Messages evaluate(json::Value value, json::Value options) const override;
  std::string name() const override { return "xor"; }
};

}  // namespace vostrela::ruleset::functions
