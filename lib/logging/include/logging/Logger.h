#pragma once

#include <cstddef>
#include <string_view>

namespace logging {

/// Writes named records to standard error, from any thread. A constant that costs nothing unused.
/// A message's control characters are written as escapes, so that each record is one line, and a
/// longer message is cut and says so.
class Logger {
 public:
  static constexpr std::size_t kMaxMessageSize = 4096;

  /// The name must outlive the logger.
  constexpr explicit Logger(std::string_view name) : name_(name) {}

  void info(std::string_view message) const;
  void warn(std::string_view message) const;
  void error(std::string_view message) const;

 private:
  std::string_view name_;
};

}  // namespace logging
