#pragma once

#include <optional>
#include <span>
#include <string>

#include "checkov/CheckResult.h"
#include "spi/Diagnostic.h"

namespace vostrela::checkov {

/// Turns the failed checks into findings, in their order.
class DiagnosticMapper {
 public:
  static spi::Diagnostics map(std::span<const CheckResult> results);

 private:
  static spi::Diagnostic toDiagnostic(const CheckResult& check);
  static spi::Severity mapSeverity(const std::optional<std::string>& severity);
  static std::string buildMessage(const CheckResult& check);
};

}  // namespace vostrela::checkov
