#pragma once

#include <string>
#include <utility>

#include "spi/Errors.h"

namespace vostrela::ruleset {

/// A ruleset is malformed.
class RulesetParseException : public spi::RuntimeError {
 public:
  explicit RulesetParseException(std::string message) : RuntimeError(std::move(message)) {}
};

}  // namespace vostrela::ruleset
