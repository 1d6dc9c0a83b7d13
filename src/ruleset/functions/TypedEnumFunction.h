#pragma once

#include "ruleset/RuleFunction.h"

namespace vostrela::ruleset::functions {

/// Requires a value of the `type` that is one of the `values`.
class TypedEnumFunction final : public RuleFunction {
 public:
  Messages evaluate(json::Value value, json::Value options) const override;
  std::string name() const override { return "typedEnum"; }
};

}  // namespace vostrela::ruleset::functions
