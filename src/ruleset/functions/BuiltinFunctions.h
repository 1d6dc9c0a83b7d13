#pragma once

#include "ruleset/FunctionProvider.h"

namespace vostrela::ruleset::functions {

/// The catalogue of the functions that every ruleset has.
struct BuiltinFunctions {
  /// Made on first use, and shared by all rulesets.
  static const RuleFunctions& all();
};

}  // namespace vostrela::ruleset::functions
