#pragma once

#include <string>

#include "spi/Diagnostic.h"

namespace vostrela::core {

/// Writes findings as one report, in the order given.
class DiagnosticFormatter {
 public:
  virtual ~DiagnosticFormatter() = default;

  virtual std::string format(const spi::Diagnostics& diagnostics) const = 0;
};

}  // namespace vostrela::core
