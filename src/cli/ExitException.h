#pragma once

#include <ostream>
#include <string>
#include <string_view>

#include "errors/Errors.h"
#include "text/Utf8.h"

namespace vostrela::cli {

inline constexpr int kExitClean = 0;
inline constexpr int kExitWarnings = 1;
/// Errors among the findings, and every failure.
inline constexpr int kExitErrors = 2;

/// Writes the one "Error: " line of a failure. It may quote a file name or a ruleset, which must
/// not be able to break the line or steer a terminal.
inline void write_error(std::ostream& err, std::string_view message) {
  std::string line = "Error: ";
  text::append_printable(line, message);
  err << line << '\n';
}

/// Carries a subcommand's exit code out of the command-line library. It is never printed.
class ExitException : public errors::RuntimeError {
 public:
  explicit ExitException(int code) : RuntimeError("exit " + std::to_string(code)), code_(code) {}

  int code() const { return code_; }

 private:
  int code_;
};

}  // namespace vostrela::cli
