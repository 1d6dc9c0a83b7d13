#pragma once

#include <optional>
#include <string>

#include "json/Tree.h"
#include "spi/ValidatorConfig.h"

namespace vostrela::jsonschema {

/// A schema and where it came from.
struct LoadedSchema {
  json::Tree tree;
  /// The path as configured; nothing for a schema given as a tree or found among the resources.
  std::optional<std::string> file{};
};

/// The schema that the property schemaNode holds, else the file or built-in resource that
/// schemaPath names; nothing without either. Throws InvalidArgumentError when it cannot be read.
std::optional<LoadedSchema> load_schema(const spi::ValidatorConfig& config);

/// Throws InvalidArgumentError, which names the path.
json::Tree read_schema_file(const std::string& path);

}  // namespace vostrela::jsonschema
