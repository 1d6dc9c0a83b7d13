#pragma once

#include <string>
#include <utility>

#include "errors/Errors.h"

namespace jsonpath {

/// The text is not a query.
class SyntaxError : public errors::InvalidArgumentError {
 public:
  explicit SyntaxError(std::string message) : InvalidArgumentError(std::move(message)) {}
};

/// The query may be valid, but it would take unreasonable stack, memory or time.
class LimitError : public errors::RuntimeError {
 public:
  explicit LimitError(std::string message) : RuntimeError(std::move(message)) {}
};

}  // namespace jsonpath
