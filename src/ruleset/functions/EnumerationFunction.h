#pragma once

#include "ruleset/functions/PreparedFunction.h"

namespace vostrela::ruleset::functions {

/// Requires the text form of one of the `values`.
class EnumerationFunction final : public PreparedFunction {
 public:
  std::string name() const override { return "enumeration"; }

 private:
  Test prepare(json::Value options) const override;
};

}  // namespace vostrela::ruleset::functions
