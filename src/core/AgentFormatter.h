#pragma once

#include <optional>
#include <string_view>

#include "core/DiagnosticFormatter.h"

namespace vostrela::core {

/// The JSON report for coding agents: suggested fixes, a summary and a token estimate.
class AgentFormatter final : public DiagnosticFormatter {
 public:
  void write(const spi::Diagnostics& diagnostics, const Sink& sink) const override;

  static std::optional<std::string> deriveSuggestion(const spi::Diagnostic& diagnostic);

 private:
  static std::string extractSubject(std::string_view message);
};

}  // namespace vostrela::core
