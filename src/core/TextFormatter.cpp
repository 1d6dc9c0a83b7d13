#include "core/TextFormatter.h"

#include "core/ReportValues.h"

namespace vostrela::core {

void TextFormatter::write(const spi::Diagnostics& diagnostics, const Sink& sink) const {
  if (diagnostics.empty()) return sink("No issues found.\n");
  std::string line;
  for (const spi::Diagnostic& diagnostic : diagnostics) {
    line = formatSeverity(diagnostic.severity);
    if (diagnostic.path) line.append(" at ").append(*diagnostic.path);
    if (diagnostic.code) line.append(" [").append(*diagnostic.code).append("]");
    sink(line.append(": ").append(diagnostic.message.value_or("null")).append("\n"));
  }
  sink("\n");
  sink(std::to_string(diagnostics.size()) + " issue(s) found.\n");
}

std::string_view TextFormatter::formatSeverity(spi::Severity severity) {
  return severity_word({"ERROR", "WARN", "INFO", "HINT"}, severity);
}

}  // namespace vostrela::core
