#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

namespace json {

/// The text is not valid in its format.
class ParseError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;

  /// At a place that is counted from 1.
  ParseError(std::size_t line, std::size_t column, std::string_view problem)
      : runtime_error("line " + std::to_string(line) + ", column " + std::to_string(column) + ": " +
                      std::string(problem)) {}
};

/// The text may be valid, but reading it would take unreasonable stack, memory or time.
class LimitError : public ParseError {
 public:
  using ParseError::ParseError;
};

}  // namespace json
