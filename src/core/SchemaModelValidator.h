#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "core/FactoryMap.h"
#include "core/LinterConfig.h"
#include "spi/Validator.h"

namespace vostrela::core {

/// Sends each document to the JSON Schema or the JSON Structure validator, by its "$schema".
class SchemaModelValidator final : public spi::Validator {
 public:
  /// Either validator may be null.
  SchemaModelValidator(std::string default_schema_validator,
                       std::unique_ptr<spi::Validator> json_schema,
                       std::unique_ptr<spi::Validator> json_structure);

  /// Null when neither factory exists. A factory that has no properties and rejects that is left
  /// out, unless nothing would remain to validate with; any other rejection is thrown.
  static std::unique_ptr<SchemaModelValidator> create(const FactoryMap& factories,
                                                      const LinterConfig& config);

  static bool isSchemaValidatorName(std::string_view name);

  /// Null when there is no inner validator at all.
  const spi::Validator* resolveValidator(const spi::Document& document) const;

  spi::Diagnostics validate(const spi::Document& document) const override;

 private:
  std::string defaultSchemaValidator_;
  std::unique_ptr<spi::Validator> jsonSchema_;
  std::unique_ptr<spi::Validator> jsonStructure_;
};

}  // namespace vostrela::core
