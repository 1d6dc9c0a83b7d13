#pragma once

#include "spi/ValidatorFactory.h"

namespace vostrela::checkov {

/// Makes the "checkov" validator. Accepts every configuration.
class CheckovValidatorFactory final : public spi::ValidatorFactory {
 public:
  std::unique_ptr<spi::Validator> create(const spi::ValidatorConfig& config) const override;
  std::string name() const override { return "checkov"; }
};

}  // namespace vostrela::checkov
