#pragma once

#include <string>

#include "errors/Errors.h"

namespace vostrela::cli {

inline constexpr int kExitClean = 0;
inline constexpr int kExitWarnings = 1;
/// Errors among the findings, and every failure.
inline constexpr int kExitErrors = 2;

/// Carries a subcommand's exit code out of the command-line library. It is never printed.
class ExitException : public errors::RuntimeError {
 public:
  explicit ExitException(int code) : RuntimeError("exit " + std::to_string(code)), code_(code) {}

  int code() const { return code_; }

 private:
  int code_;
};

}  // namespace vostrela::cli
