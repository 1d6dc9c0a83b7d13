#include "core/TextFormatter.h"

#include "core/ReportValues.h"

namespace vostrela::core {

std::string TextFormatter::format(const spi::Diagnostics& diagnostics) const {
  if (diagnostics.empty()) return "No issues found.\n";
  std::string report;
  for (const spi::Diagnostic& diagnostic : diagnostics) {
    report += formatSeverity(diagnostic.severity);
    if (diagnostic.path) report.append(" at ").append(*diagnostic.path);
    if (diagnostic.code) report.append(" [").append(*diagnostic.code).append("]");
    report.append(": ").append(diagnostic.message.value_or("null")).append("\n");
  }
  report.append("\n").append(std::to_string(diagnostics.size())).append(" issue(s) found.\n");
  return report;
}

std::string_view TextFormatter::formatSeverity(spi::Severity severity) {
  return severity_word({"ERROR", "WARN", "INFO", "HINT"}, severity);
}

}  // namespace vostrela::core
