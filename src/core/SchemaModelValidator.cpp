/*
 * Creates up to two inner validators and hands each document to one of them. Which of them exist
 * is settled once, at creation; the choice between them is made anew for each document. If only
 * one exists, it gets every document, whatever the "$schema" says.
 */
#include "core/SchemaModelValidator.h"

#include <exception>
#include <utility>

#include "errors/Errors.h"

namespace vostrela::core {

SchemaModelValidator::SchemaModelValidator(std::string default_schema_validator,
                                           std::unique_ptr<spi::Validator> json_schema,
                                           std::unique_ptr<spi::Validator> json_structure)
    : defaultSchemaValidator_(std::move(default_schema_validator)),
      jsonSchema_(std::move(json_schema)),
      jsonStructure_(std::move(json_structure)) {}

std::unique_ptr<SchemaModelValidator> SchemaModelValidator::create(const FactoryMap& factories,
                                                                   const LinterConfig& config) {
  std::exception_ptr first_rejection;
  const auto create_inner = [&](std::string_view name) -> std::unique_ptr<spi::Validator> {
    const spi::ValidatorFactory* factory = factories.find(name);
    try {
      if (factory != nullptr) return factory->create(config.configOf(name));
    } catch (const errors::InvalidArgumentError&) {
      // Properties given for this validator make its rejection final. Without them the rejection
      // is only remembered, because the other validator may still be usable.
      if (config.validatorConfigs.contains(name)) throw;
      if (!first_rejection) first_rejection = std::current_exception();
    }
    return nullptr;
  };
  auto json_schema = create_inner(kJsonSchema);
  auto json_structure = create_inner(kJsonStructure);
  if (!json_schema && !json_structure) {
    // If both were rejected, the JSON Schema error is the one thrown, since that validator is
    // tried first. Had one been created, the other's rejection would be dropped.
    if (first_rejection) std::rethrow_exception(first_rejection);
    return nullptr;
  }
  return std::make_unique<SchemaModelValidator>(config.defaultSchemaValidator,
                                                std::move(json_schema), std::move(json_structure));
}

bool SchemaModelValidator::isSchemaValidatorName(std::string_view name) {
  return name == kJsonSchema || name == kJsonStructure;
}

const spi::Validator* SchemaModelValidator::resolveValidator(const spi::Document& document) const {
  if (!jsonSchema_) return jsonStructure_.get();
  if (!jsonStructure_) return jsonSchema_.get();
  // A document without a root is treated like one that declares nothing.
  const json::Value declared = document.root().value_or(json::Value())["$schema"];
  // Any string that contains "json-structure" selects that validator, and any other string selects
  // JSON Schema, even if the default is "json-structure". The default counts only when "$schema"
  // is absent or not a string.
  const bool is_structure = declared.isString()
                                ? declared.asString().find(kJsonStructure) != std::string_view::npos
                                : defaultSchemaValidator_ == kJsonStructure;
  return is_structure ? jsonStructure_.get() : jsonSchema_.get();
}

spi::Diagnostics SchemaModelValidator::validate(const spi::Document& document) const {
  const spi::Validator* validator = resolveValidator(document);
  return validator != nullptr ? validator->validate(document) : spi::Diagnostics();
}

}  // namespace vostrela::core
