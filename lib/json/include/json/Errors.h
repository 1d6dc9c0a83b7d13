#pragma once

#include <stdexcept>

namespace json {

/// The text is not valid in its format.
class ParseError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// The text may be valid, but reading it would take unreasonable stack, memory or time.
class LimitError : public ParseError {
 public:
  using ParseError::ParseError;
};

}  // namespace json
