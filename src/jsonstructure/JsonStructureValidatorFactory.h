/*
 * Declares the factory for the "json-structure" validator, whose private helpers each read one
 * part of the configuration: the schema, the library's options and the mode.
 */
#pragma once

#include "jsonstructure/JsonStructureValidator.h"
#include "spi/ValidatorFactory.h"

namespace vostrela::jsonstructure {

/// Makes the "json-structure" validator. It needs a schema or a mode.
class JsonStructureValidatorFactory final : public spi::ValidatorFactory {
 public:
  std::unique_ptr<spi::Validator> create(const spi::ValidatorConfig& config) const override;
  std::string name() const override { return "json-structure"; }

 private:
  // Gives nothing when no schema is configured, where the JSON Schema factory's method of the same
  // name throws. It is create that decides whether that is acceptable.
  static std::optional<jsonschema::LoadedSchema> resolveSchemaNode(
      const spi::ValidatorConfig& config);
  static library::Options buildOptions(const spi::ValidatorConfig& config);
  static JsonStructureValidator::Mode resolveMode(const spi::ValidatorConfig& config);
};

}  // namespace vostrela::jsonstructure
