#pragma once

#include "core/DiagnosticFormatter.h"

namespace vostrela::core {

/// The report as a SARIF 2.1.0 log that is valid against the standard's schema.
class SarifFormatter final : public DiagnosticFormatter {
 public:
  void write(const spi::Diagnostics& diagnostics, const Sink& sink) const override;
};

}  // namespace vostrela::core
