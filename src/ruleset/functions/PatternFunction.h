#pragma once

#include "ruleset/functions/PreparedFunction.h"

namespace vostrela::ruleset::functions {

/// Searches a text for the regular expressions `match` and `notMatch`.
class PatternFunction final : public PreparedFunction {
 public:
  std::string name() const override { return "pattern"; }

 private:
  Test prepare(json::Value options) const override;
};

}  // namespace vostrela::ruleset::functions
