#pragma once

#include "core/DiagnosticFormatter.h"

namespace vostrela::core {

/// The report as a JSON array of findings.
class JsonFormatter final : public DiagnosticFormatter {
 public:
  std::string format(const spi::Diagnostics& diagnostics) const override;
};

}  // namespace vostrela::core
