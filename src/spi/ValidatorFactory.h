#pragma once

#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "spi/Services.h"
#include "spi/Validator.h"
#include "spi/ValidatorConfig.h"

namespace vostrela::spi {

using FormatSet = std::set<std::string>;

/// The entry point of one validator.
class ValidatorFactory : public Service {
 public:
  static constexpr std::string_view kServiceList = "io.vostrela.spi.ValidatorFactory";

  /// Throws InvalidArgumentError when it cannot work with the configuration.
  virtual std::unique_ptr<Validator> create(const ValidatorConfig& config) const = 0;

  /// The name by which validator lists and the configuration refer to the validator.
  virtual std::string name() const = 0;

  /// The formats on which the validator runs; empty means all.
  virtual FormatSet supportedFormats() const { return {}; }
};

}  // namespace vostrela::spi
