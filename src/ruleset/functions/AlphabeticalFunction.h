#pragma once

#include "ruleset/RuleFunction.h"

namespace vostrela::ruleset::functions {

/// Requires sorted member names, or elements that are sorted by themselves or by `keyedBy`.
class AlphabeticalFunction final : public RuleFunction {
 public:
  Messages evaluate(json::Value value, json::Value options) const override;
  std::string name() const override { return "alphabetical"; }
};

}  // namespace vostrela::ruleset::functions
