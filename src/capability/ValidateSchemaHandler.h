#pragma once

#include "core/LinterConfig.h"
#include "tembra/engine/step/StepHandler.h"

namespace vostrela::capability {

/// "do-validate-schema": the agent report of schema-model routing alone, with the schema that the
/// input's "schemaPath" or "schema" gives, or else with the configuration's.
class ValidateSchemaHandler final : public tembra::engine::StepHandler {
 public:
  explicit ValidateSchemaHandler(core::LinterConfig config);

  json::Tree execute(json::Value input) const override;

 private:
  core::LinterConfig configFor(json::Value input) const;
  core::LinterConfig configWith(const std::string& key, const spi::PropertyValue& schema) const;

  core::LinterConfig config_;
};

}  // namespace vostrela::capability
