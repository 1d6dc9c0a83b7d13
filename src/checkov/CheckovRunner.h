#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "checkov/CheckovFramework.h"
#include "process/Child.h"
#include "spi/PropertyValue.h"

namespace vostrela::checkov {

/// Runs the scanner on one file at a time.
class CheckovRunner {
 public:
  /// Has either the output or an error. A status other than 0 is no error by itself.
  struct CheckovExecutionResult {
    std::optional<std::string> output{};
    std::optional<std::string> error{};
    std::int32_t exitCode = -1;

    bool operator==(const CheckovExecutionResult&) const = default;
  };

  CheckovRunner(std::string checkov_path, std::int64_t timeout_seconds,
                spi::PropertyList skip_checks, std::optional<std::string> custom_check_dir);

  /// Throws only what buildCommand does.
  CheckovExecutionResult run(const std::string& path, CheckovFramework framework) const;

  /// Throws RuntimeError for a check to skip that is not a string.
  std::vector<std::string> buildCommand(const std::string& path, CheckovFramework framework) const;

  bool isInstalled() const;

 private:
  static process::Child startProcess(const std::vector<std::string>& command);
  static std::string readOutput(const process::Child& process);

  std::string checkovPath_;
  std::int64_t timeoutSeconds_;
  spi::PropertyList skipChecks_;
  std::optional<std::string> customCheckDir_;
};

}  // namespace vostrela::checkov
