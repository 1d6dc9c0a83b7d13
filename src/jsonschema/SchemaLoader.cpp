/*
 * Looks for a schema in a fixed order: a ready tree in the configuration, then a file, then a
 * built-in resource. Text from the last two goes through the same parse step, and its failures
 * become InvalidArgumentError with the name in the message and the first exception attached.
 */
#include "jsonschema/SchemaLoader.h"

#include <utility>

#include "errors/Errors.h"
#include "io/Files.h"
#include "json/Readers.h"
#include "spi/Resources.h"

namespace vostrela::jsonschema {
namespace {

json::Tree parse_schema(std::string text) {
  json::Tree tree = json::read_json(std::move(text));
  // The reader can return a tree without a value. Raising ParseError here lets the callers treat
  // that like malformed text.
  if (tree.root().isMissing()) throw json::ParseError("The text holds no JSON value");
  return tree;
}

json::Tree read_schema_resource(const std::string& name) {
  const auto content = spi::find_resource(name);
  if (!content) {
    throw errors::InvalidArgumentError("Schema not found on filesystem or classpath: " + name);
  }
  try {
    return parse_schema(std::string(*content));
  } catch (const json::ParseError&) {
    throw errors::InvalidArgumentError("Failed to read schema from classpath: " + name,
                                       std::current_exception());
  }
}

}  // namespace

std::optional<LoadedSchema> load_schema(const spi::ValidatorConfig& config) {
  // A configured tree wins, and schemaPath is then not even looked at.
  if (auto tree = config.get<json::Tree>("schemaNode")) return LoadedSchema{std::move(*tree)};
  const auto path = config.get<std::string>("schemaPath");
  if (!path) return std::nullopt;
  // Once the path exists as a file, a failure to read it is final and the resources are not tried.
  // The path is kept beside the tree, which is what later marks the schema as having a location.
  if (io::file_exists(*path)) return LoadedSchema{read_schema_file(*path), path};
  return LoadedSchema{read_schema_resource(*path)};
}

json::Tree read_schema_file(const std::string& path) {
  // To be called only inside a catch block, since std::current_exception is null outside one.
  const auto failure = [&] {
    return errors::InvalidArgumentError("Failed to read schema from path: " + path,
                                        std::current_exception());
  };
  try {
    return parse_schema(io::read_utf8_file(path));
  } catch (const errors::IoError&) {
    throw failure();
  } catch (const json::ParseError&) {
    throw failure();
  }
}

}  // namespace vostrela::jsonschema
