/*
 * Reads schema, options and mode from the configuration and builds a validator from them. Nothing
 * is compiled here, so only a missing or unreadable schema can be reported at this point, not one
 * that the library would reject.
 */
#include "jsonstructure/JsonStructureValidatorFactory.h"

#include "text/Unicode.h"

namespace vostrela::jsonstructure {

std::unique_ptr<spi::Validator> JsonStructureValidatorFactory::create(
    const spi::ValidatorConfig& config) const {
  // Loaded whatever the mode, so an unreadable schemaPath throws even for schema mode, which does
  // not use it.
  auto schema = resolveSchemaNode(config);
  // Either a schema or a mode is enough. The mode's text is not examined here, only whether it is
  // set.
  if (!schema && !config.get<std::string>("mode")) {
    throw errors::InvalidArgumentError(
        "JsonStructureValidatorFactory requires 'schemaNode', 'schemaPath', or an explicit 'mode' "
        "in config");
  }
  return std::make_unique<JsonStructureValidator>(std::move(schema), buildOptions(config),
                                                  resolveMode(config));
}

std::optional<jsonschema::LoadedSchema> JsonStructureValidatorFactory::resolveSchemaNode(
    const spi::ValidatorConfig& config) {
  return jsonschema::load_schema(config);
}

library::Options JsonStructureValidatorFactory::buildOptions(const spi::ValidatorConfig& config) {
  // Both switches are off unless configured.
  library::Options options{
      .strictFormatValidation = config.get<bool>("strictFormatValidation").value_or(false),
      .allowImport = config.get<bool>("allowImport").value_or(false)};
  if (const auto schemas = config.get<spi::PropertyMap>("externalSchemas")) {
    for (const auto& [name, schema] : *schemas) {
      options.externalSchemas.emplace(name, spi::to_tree(schema));
    }
  }
  return options;
}

JsonStructureValidator::Mode JsonStructureValidatorFactory::resolveMode(
    const spi::ValidatorConfig& config) {
  using enum JsonStructureValidator::Mode;
  // Only "schema", in any letter case, selects SCHEMA. "Schema" does, while an absent mode or any
  // other text gives INSTANCE, so a configuration with just a schema checks instances.
  return text::to_lower(config.get<std::string>("mode").value_or("")) == "schema" ? SCHEMA
                                                                                  : INSTANCE;
}

}  // namespace vostrela::jsonstructure
