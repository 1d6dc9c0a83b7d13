#pragma once

#include <string_view>

namespace logging {

/// Writes named records to standard error, from any thread. A constant that costs nothing unused.
/// A message's control characters are written as escapes, so that each record is one line.
class Logger {
 public:
  /// The name must outlive the logger.
  constexpr explicit Logger(std::string_view name) : name_(name) {}

  void info(std::string_view message) const;
  void warn(std::string_view message) const;
  void error(std::string_view message) const;

 private:
  std::string_view name_;
};

}  // namespace logging
