#pragma once

#include "jsonschema/SchemaLoader.h"
#include "spi/ValidatorFactory.h"

namespace vostrela::jsonschema {

/// Makes the "json-schema" validator from the property schemaNode or schemaPath.
class JsonSchemaValidatorFactory final : public spi::ValidatorFactory {
 public:
  std::unique_ptr<spi::Validator> create(const spi::ValidatorConfig& config) const override;
  std::string name() const override { return "json-schema"; }

  /// Throws InvalidArgumentError.
  static LoadedSchema resolveSchemaNode(const spi::ValidatorConfig& config);
};

}  // namespace vostrela::jsonschema
