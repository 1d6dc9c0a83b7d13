/*
 * Checks that a setting is returned only as the type it was stored with, and that a tree survives
 * the way to a property value and back.
 */
#include "spi/ValidatorConfig.h"

#include <gtest/gtest.h>

#include "json/Readers.h"

namespace vostrela::spi {
namespace {

TEST(ValidatorConfig, NeverConvertsBetweenKinds) {
  const ValidatorConfig config(
      {{"text", "80"}, {"int", 80}, {"long", std::int64_t{80}}, {"double", 80.0}, {"absent", {}}});
  EXPECT_EQ(config.get<std::string>("text"), "80");
  EXPECT_EQ(config.get<std::int32_t>("int"), 80);
  for (const char* key : {"text", "long", "double", "absent", "unknown"}) {
    EXPECT_EQ(config.get<std::int32_t>(key), std::nullopt) << key;
  }
}

TEST(PropertyValue, TurnsBackIntoTheTreeThatItCameFrom) {
  // The integers need 32 bits, 64 bits and more than 64, so each width has to survive.
  const json::Tree tree =
      json::read_json(R"({"a": [null, true, 1, 5000000000, 99999999999999999999, 1.5, "x", {}]})");
  EXPECT_TRUE(to_tree(to_property_value(tree.root())) == tree);
  EXPECT_TRUE(to_tree(tree) == tree);
}

}  // namespace
}  // namespace vostrela::spi
