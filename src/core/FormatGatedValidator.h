/*
 * Puts a format check in front of another validator: a document without a format, or with one
 * outside the set, gives no findings and the inner validator is not called.
 */
#pragma once

#include <memory>
#include <utility>

#include "spi/Validator.h"
#include "spi/ValidatorFactory.h"

namespace vostrela::core {

/// Runs a validator only on documents of certain formats.
class FormatGatedValidator final : public spi::Validator {
 public:
  // An empty set would let no document through.
  FormatGatedValidator(std::unique_ptr<spi::Validator> validator, spi::FormatSet formats)
      : validator_(std::move(validator)), formats_(std::move(formats)) {}

  spi::Diagnostics validate(const spi::Document& document) const override {
    if (!document.format() || !formats_.contains(*document.format())) return {};
    return validator_->validate(document);
  }

 private:
  std::unique_ptr<spi::Validator> validator_;
  spi::FormatSet formats_;
};

}  // namespace vostrela::core
