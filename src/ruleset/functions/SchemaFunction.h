#pragma once

#include "ruleset/functions/PreparedFunction.h"

namespace vostrela::ruleset::functions {

/// Validates a value against the JSON Schema (draft 7) in `schema`.
class SchemaFunction final : public PreparedFunction {
 public:
  std::string name() const override { return "schema"; }

 private:
  Test prepare(json::Value options) const override;
};

}  // namespace vostrela::ruleset::functions
