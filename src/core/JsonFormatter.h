#pragma once

#include "core/DiagnosticFormatter.h"

namespace vostrela::core {

/// The report as a JSON array of findings.
class JsonFormatter final : public DiagnosticFormatter {
 public:
  void write(const spi::Diagnostics& diagnostics, const Sink& sink) const override;
};

}  // namespace vostrela::core
