/*
 * Checks a document with the schema validators alone, using a configuration made for each call.
 * configFor takes the schema from the input or falls back to the server's configuration, and
 * configWith puts a given schema into a copy of that configuration. execute then hands
 * lint_request a function that builds a linter from the result.
 */
#include "capability/ValidateSchemaHandler.h"

#include <utility>

#include "capability/LintRequest.h"
#include "errors/Errors.h"
#include "json/Builder.h"

namespace vostrela::capability {

ValidateSchemaHandler::ValidateSchemaHandler(core::LinterConfig config)
    : config_(std::move(config)) {
  config_.validators = {std::string(core::kSchemaModel)};
}

json::Tree ValidateSchemaHandler::execute(json::Value input) const {
  // Runs before lint_request and outside its try block, so an InvalidArgumentError about the
  // schema keeps its type.
  const core::LinterConfig config = configFor(input);
  return lint_request(input, [&] { return core::Linter::Builder(config).build(); });
}

core::LinterConfig ValidateSchemaHandler::configFor(json::Value input) const {
  const json::Value path = input["schemaPath"];
  const json::Value schema = input["schema"];
  if (!path.isMissing() && !schema.isMissing()) {
    throw errors::InvalidArgumentError("Only one of schemaPath and schema may be given");
  }
  if (!schema.isMissing()) return configWith("schemaNode", json::copy_tree(schema));
  if (!path.isMissing()) {
    require_regular_file(path.text());
    return configWith("schemaPath", path.text());
  }
  // Either of the two configurations is enough to go on without a schema in the input.
  if (!config_.validatorConfigs.contains(core::kJsonSchema) &&
      !config_.validatorConfigs.contains(core::kJsonStructure)) {
    throw errors::InvalidArgumentError(
        "schemaPath or schema is required, since the server's configuration has no schema");
  }
  return config_;
}

core::LinterConfig ValidateSchemaHandler::configWith(const std::string& key,
                                                     const spi::PropertyValue& schema) const {
  // Works on a copy, so one caller's schema does not reach the next call.
  core::LinterConfig config = config_;
  // Both validators get the schema, and operator[] adds an entry for one that had no
  // configuration.
  for (const std::string_view name : {core::kJsonSchema, core::kJsonStructure}) {
    spi::PropertyMap& properties = config.validatorConfigs[std::string(name)];
    // In the mode "schema", the JSON Structure validator would ignore the caller's schema.
    std::erase_if(properties, [](const auto& property) {
      return property.first == "schemaPath" || property.first == "mode";
    });
    // Comes after the erasure, which would otherwise remove the caller's own "schemaPath" as well.
    properties.emplace_back(key, schema);
  }
  return config;
}

}  // namespace vostrela::capability
