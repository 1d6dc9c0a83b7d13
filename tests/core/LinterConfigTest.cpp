/*
 * Loads YAML from strings, and once from a path, and compares the resulting LinterConfig as a
 * whole. Values of an unexpected shape quietly give defaults at the top level, while a validator's
 * entry under config must be a mapping or loading fails.
 */
#include "core/LinterConfig.h"

#include <gtest/gtest.h>

#include <sstream>

#include "errors/Errors.h"
#include "support/Helpers.h"
#include "support/TempDir.h"

namespace vostrela::core {
namespace {

using support::message_of;

LinterConfig load(const std::string& yaml) {
  std::istringstream stream(yaml);
  return LinterConfig::load(stream);
}

TEST(LinterConfig, OddShapesMeanTheDefaults) {
  // All these inputs must give no validators, no properties, failFast off and "json-schema". A
  // single name instead of a list is ignored, not wrapped, and the quoted texts 'yes' and 'True'
  // do not count as true.
  const LinterConfig defaults{{}, {}, false, "json-schema"};
  for (const char* yaml :
       {"", "# comment", "text", "~", "{}", "[validators]", "version: 2", "validators: ruleset",
        "config: [a]", "defaultSchemaValidator:", "failFast: 0", "failFast: 0.5", "failFast: 'yes'",
        "failFast: 'True'", "failFast: [true]"}) {
    EXPECT_EQ(load(yaml), defaults) << yaml;
  }
}

TEST(LinterConfig, ReadsValuesOfAnyKindThroughTheirTextOrTruth) {
  // Entries turn into text after YAML has typed them: 1.50 becomes "1.5", on becomes "true", ~
  // becomes "null" and a mapping becomes empty text. For failFast, -1 is true although 0.5 above
  // is not, and quoted "true" is trimmed first.
  const std::pair<const char*, LinterConfig> cases[] = {
      {"validators: [b, a, 42, 1.50, on, ~, {}]", {{"b", "a", "42", "1.5", "true", "null", ""}}},
      {"failFast: yes", {.failFast = true}},
      {"failFast: \" true\\t\"", {.failFast = true}},
      {"failFast: -1", {.failFast = true}},
      {"defaultSchemaValidator: Other", {.defaultSchemaValidator = "Other"}},
      {"defaultSchemaValidator: {}", {.defaultSchemaValidator = ""}},
  };
  for (const auto& [yaml, expected] : cases) EXPECT_EQ(load(yaml), expected) << yaml;
}

TEST(LinterConfig, PropertiesBecomePlainValues) {
  const LinterConfig config = load(R"(
config:
  empty: {}
  full:
    text: "100"
    int: -2147483648
    long: 2147483648
    big: 9223372036854775808
    double: 1e2
    none:
    list: [on]
    map: {b: 1, a: 2}
)");
  // Integers take the smallest type that holds them: 2147483648 is one more than 32 bits allow and
  // 9223372036854775808 one more than 64 bits allow, so it becomes a BigInteger. Quoted "100"
  // stays text, and 1e2 is a double.
  const spi::PropertyMap full = {
      {"text", "100"},
      {"int", INT32_MIN},
      {"long", std::int64_t{2147483648}},
      {"big", spi::BigInteger{"9223372036854775808"}},
      {"double", 100.0},
      {"none", {}},
      {"list", spi::PropertyList{true}},
      {"map", spi::PropertyMap{{"b", 1}, {"a", 2}}},
  };
  // An entry with an empty mapping is kept, with no properties.
  EXPECT_EQ(config, (LinterConfig{.validatorConfigs = {{"empty", {}}, {"full", full}}}));
}

TEST(LinterConfig, EachFailureHasItsKind) {
  // Broken YAML and an unreadable path are both IoError, but just the path overload can name the
  // file. A string or list as an entry is an InvalidArgumentError, and an entry without a value is
  // expected as a RuntimeError.
  EXPECT_EQ(message_of<errors::IoError>([] { load("a: ["); }), "Failed to parse config YAML");
  EXPECT_THROW(load("config: {ruleset: rules.yml}"), errors::InvalidArgumentError);
  EXPECT_THROW(load("config: {ruleset: []}"), errors::InvalidArgumentError);
  EXPECT_THROW(load("config:\n  ruleset:"), errors::RuntimeError);
  const support::TempDir dir;
  const std::string path = dir.path() + "/absent.yml";
  EXPECT_EQ(message_of<errors::IoError>([&] { LinterConfig::load(path); }),
            "Failed to load config: " + path);
}

}  // namespace
}  // namespace vostrela::core
