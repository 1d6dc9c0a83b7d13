#pragma once

#include <string>
#include <utility>

#include "errors/Errors.h"

namespace vostrela::ruleset {

/// A ruleset is malformed.
class RulesetParseException : public errors::RuntimeError {
 public:
  explicit RulesetParseException(std::string message) : RuntimeError(std::move(message)) {}
};

}  // namespace vostrela::ruleset
