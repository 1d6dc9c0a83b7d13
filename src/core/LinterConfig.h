#pragma once

#include <functional>
#include <iosfwd>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "json/Value.h"
#include "spi/ValidatorConfig.h"

namespace vostrela::core {

inline constexpr std::string_view kJsonSchema = "json-schema";
inline constexpr std::string_view kJsonStructure = "json-structure";
inline constexpr std::string_view kSchemaModel = "schema-model";

/// Which validators a linter runs, and with which properties.
struct LinterConfig {
  /// In run order; empty means every discovered validator.
  std::vector<std::string> validators{};
  std::map<std::string, spi::PropertyMap, std::less<>> validatorConfigs{};
  /// Ends a document's run after the first validator that reports an error.
  bool failFast = false;
  /// Where schema-model routing sends a document that has no "$schema".
  std::string defaultSchemaValidator{kJsonSchema};

  /// Reads a YAML configuration. Throws IoError, and whatever `parse` throws.
  static LinterConfig load(const std::string& path);
  static LinterConfig load(std::istream& stream);

  /// Throws when an entry of "config" is not a mapping; any other odd shape means the default.
  static LinterConfig parse(json::Value tree);

  /// Empty for a validator without an entry.
  spi::ValidatorConfig configOf(std::string_view validator) const;

  bool operator==(const LinterConfig&) const = default;
};

}  // namespace vostrela::core
