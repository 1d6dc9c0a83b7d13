#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/FactoryMap.h"
#include "core/LinterConfig.h"
#include "spi/Validator.h"

namespace vostrela::core {

/// Runs a fixed list of validators over documents. Immutable; copies share the validators.
class Linter {
 public:
  using Validators = std::vector<std::shared_ptr<const spi::Validator>>;
  class Builder;

  Linter(Validators validators, bool fail_fast, std::vector<std::string> names = {})
      : validators_(std::move(validators)), failFast_(fail_fast), names_(std::move(names)) {}

  /// The document's findings, deduplicated and sorted.
  spi::Diagnostics lint(const spi::Document& document) const;

  const Validators& validators() const { return validators_; }
  bool failFast() const { return failFast_; }
  /// Of the validators that the configuration selected, in run order.
  const std::vector<std::string>& names() const { return names_; }

 private:
  Validators validators_;
  bool failFast_;
  std::vector<std::string> names_;
};

/// Makes the linter that a configuration describes.
class Linter::Builder {
 public:
  /// The additional validators run after the configured ones.
  explicit Builder(LinterConfig config = {}, Validators additional = {})
      : config_(std::move(config)), additional_(std::move(additional)) {}

  /// Throws what a factory throws, except for a validator that nobody asked for.
  Linter build() const;

  static FactoryMap discoverFactories();
  Validators buildValidatorList(const FactoryMap& factories) const {
    return buildFrom(factories).validators();
  }

 private:
  Linter buildFrom(const FactoryMap& factories) const;
  static std::unique_ptr<spi::Validator> createValidator(const spi::ValidatorFactory& factory,
                                                         const spi::ValidatorConfig& config,
                                                         bool run_all, bool has_properties);
  static std::unique_ptr<spi::Validator> wrapWithFormatGate(
      std::unique_ptr<spi::Validator> validator, spi::FormatSet formats);
  bool hasSchemaModelConfig() const;

  LinterConfig config_;
  Validators additional_;
};

}  // namespace vostrela::core
