/*
 * Loads the configured schema and builds a validator from it. A missing or unreadable schema fails
 * here, while one that loads but does not compile fails only when a document is validated.
 */
#include "jsonschema/JsonSchemaValidatorFactory.h"

#include <utility>

#include "errors/Errors.h"
#include "jsonschema/JsonSchemaValidator.h"

namespace vostrela::jsonschema {

std::unique_ptr<spi::Validator> JsonSchemaValidatorFactory::create(
    const spi::ValidatorConfig& config) const {
  return std::make_unique<JsonSchemaValidator>(resolveSchemaNode(config));
}

LoadedSchema JsonSchemaValidatorFactory::resolveSchemaNode(const spi::ValidatorConfig& config) {
  // Nothing comes back only when neither property is set; a schema that cannot be read throws from
  // load_schema itself.
  if (auto schema = load_schema(config)) return std::move(*schema);
  throw errors::InvalidArgumentError(
      "JsonSchemaValidatorFactory requires either 'schemaNode' or 'schemaPath' in config");
}

}  // namespace vostrela::jsonschema
