#pragma once

#include "spi/ValidatorFactory.h"

namespace vostrela::wellformedness {

/// Makes the "wellformedness" validator from the properties maxDepth and maxSize.
class WellformednessValidatorFactory final : public spi::ValidatorFactory {
 public:
  std::unique_ptr<spi::Validator> create(const spi::ValidatorConfig& config) const override;
  std::string name() const override { return "wellformedness"; }
};

}  // namespace vostrela::wellformedness
