/*
 * Builds the validator from its configuration, where a limit that is not set falls back to its own
 * default of 100 levels or 10,000 nodes.
 */
#include "wellformedness/WellformednessValidatorFactory.h"

#include "wellformedness/WellformednessValidator.h"

namespace vostrela::wellformedness {

std::unique_ptr<spi::Validator> WellformednessValidatorFactory::create(
    const spi::ValidatorConfig& config) const {
  constexpr std::int32_t kDefaultMaxDepth = 100;
  constexpr std::int32_t kDefaultMaxSize = 10'000;
  return std::make_unique<WellformednessValidator>(
      config.get<std::int32_t>("maxDepth").value_or(kDefaultMaxDepth),
      config.get<std::int32_t>("maxSize").value_or(kDefaultMaxSize));
}

}  // namespace vostrela::wellformedness
