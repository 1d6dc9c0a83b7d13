#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "spi/Diagnostic.h"

namespace vostrela::core {

/// Writes findings as one report, in the order given.
class DiagnosticFormatter {
 public:
  /// Takes the next piece of a report, which ends with a whole character.
  using Sink = std::function<void(std::string_view)>;

  virtual ~DiagnosticFormatter() = default;

  /// In pieces, since a report can be several times as large as its findings.
  virtual void write(const spi::Diagnostics& diagnostics, const Sink& sink) const = 0;

  std::string format(const spi::Diagnostics& diagnostics) const {
    std::string report;
    write(diagnostics, [&](std::string_view piece) { report += piece; });
    return report;
  }
};

}  // namespace vostrela::core
