/*
 * Reads a YAML configuration from a path or a stream. Both ways collect the whole text first, then
 * build a tree from it and copy the known keys into the configuration. Read and syntax failures
 * come out as IoError with a message about the configuration, while errors about its content pass
 * through unchanged.
 */
#include "core/LinterConfig.h"

#include <istream>

#include "errors/Errors.h"
#include "io/Files.h"
#include "json/Readers.h"
#include "text/Unicode.h"

namespace vostrela::core {
namespace {

constexpr const char* kParseFailure = "Failed to parse config YAML";

LinterConfig parse_yaml(std::string_view yaml) {
  try {
    const json::Tree tree = json::read_yaml(yaml);
    return LinterConfig::parse(tree.root());
  } catch (const json::ParseError&) {
    throw errors::IoError(kParseFailure, std::current_exception());
  }
}

// An integer is true unless it is 0. A string is true only if it reads exactly "true" once
// trimmed, so " true " counts and "on" as a string does not.
bool read_boolean(json::Value value) {
  if (value.isIntegral()) return value != json::Value::integer(0);
  return value.asBoolean() || text::trim(value.asString()) == "true";
}

// The two failures differ in type: an entry with nothing after its name throws RuntimeError, one
// with a scalar or a list throws InvalidArgumentError.
spi::PropertyMap read_properties(const json::Member& entry) {
  if (entry.value.isObject()) return spi::to_property_map(entry.value);
  const std::string problem =
      "Config entry '" + std::string(entry.name) + "' must be a mapping of properties";
  if (entry.value.isNull()) throw errors::RuntimeError(problem + " but has no value");
  throw errors::InvalidArgumentError(problem);
}

}  // namespace

LinterConfig LinterConfig::load(const std::string& path) {
  std::string yaml;
  try {
    yaml = io::read_file(path);
  } catch (const errors::IoError&) {
    throw errors::IoError("Failed to load config: " + path, std::current_exception());
  }
  return parse_yaml(yaml);
}

LinterConfig LinterConfig::load(std::istream& stream) {
  std::string yaml;
  for (char byte; stream.get(byte);) yaml += byte;
  // The loop also ends when the stream breaks. Only the end-of-file flag tells a complete text
  // from a truncated one.
  if (!stream.eof()) throw errors::IoError(kParseFailure);
  return parse_yaml(yaml);
}

LinterConfig LinterConfig::parse(json::Value tree) {
  LinterConfig config;
  for (const json::Value name : tree["validators"].elements()) {
    config.validators.push_back(name.text());
  }
  config.failFast = read_boolean(tree["failFast"]);
  // An absent or null name keeps the member's initial value, "json-schema".
  if (const json::Value name = tree["defaultSchemaValidator"];
      !name.isMissing() && !name.isNull()) {
    config.defaultSchemaValidator = name.text();
  }
  for (const json::Member& entry : tree["config"].members()) {
    config.validatorConfigs.emplace(entry.name, read_properties(entry));
  }
  return config;
}

spi::ValidatorConfig LinterConfig::configOf(std::string_view validator) const {
  const auto entry = validatorConfigs.find(validator);
  return spi::ValidatorConfig(entry != validatorConfigs.end() ? entry->second : spi::PropertyMap());
}

}  // namespace vostrela::core
