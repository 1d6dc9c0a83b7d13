/*
 * Builds a CheckovRunner from the configuration, filling in defaults for absent options, and moves
 * it into a new validator.
 */
#include "checkov/CheckovValidatorFactory.h"

#include "checkov/CheckovValidator.h"

namespace vostrela::checkov {

std::unique_ptr<spi::Validator> CheckovValidatorFactory::create(
    const spi::ValidatorConfig& config) const {
  constexpr std::int32_t kDefaultTimeoutSeconds = 60;
  CheckovRunner runner(config.get<std::string>("checkovPath").value_or("checkov"),
                       config.get<std::int32_t>("timeout").value_or(kDefaultTimeoutSeconds),
                       config.get<spi::PropertyList>("skipChecks").value_or(spi::PropertyList()),
                       config.get<std::string>("customCheckDir"));
  // The framework name is not checked here; resolveFramework falls back to detection when it is
  // absent or unknown.
  return std::make_unique<CheckovValidator>(std::move(runner),
                                            config.get<std::string>("framework"));
}

}  // namespace vostrela::checkov
