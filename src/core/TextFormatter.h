#pragma once

#include <string_view>

#include "core/DiagnosticFormatter.h"

namespace vostrela::core {

/// The report for people: one line per finding, then their number.
class TextFormatter final : public DiagnosticFormatter {
 public:
  void write(const spi::Diagnostics& diagnostics, const Sink& sink) const override;

 private:
  static std::string_view formatSeverity(spi::Severity severity);
};

}  // namespace vostrela::core
