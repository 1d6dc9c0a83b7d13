#include "spi/ValidatorConfig.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace vostrela::spi
