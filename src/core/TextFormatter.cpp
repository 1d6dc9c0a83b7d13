/*
 * Writes one line for each finding, then a blank line and the total, or a single sentence when
 * there are no findings.
 */
#include "core/TextFormatter.h"

#include "core/ReportValues.h"
#include "text/Utf8.h"

namespace vostrela::core {

void TextFormatter::write(const spi::Diagnostics& diagnostics, const Sink& sink) const {
  if (diagnostics.empty()) return sink("No issues found.\n");
  // Every piece may quote the document or a script: a finding must stay one line.
  std::string line;
  for (const spi::Diagnostic& diagnostic : diagnostics) {
    // Assigning drops the previous finding's text. A full line reads "ERROR at a.json [r1]: bad".
    line = formatSeverity(diagnostic.severity);
    if (diagnostic.path) text::append_printable(line.append(" at "), *diagnostic.path);
    if (diagnostic.code) {
      text::append_printable(line.append(" ["), *diagnostic.code);
      line += ']';
    }
    text::append_printable(line.append(": "), diagnostic.message.value_or("null"));
    sink(line.append("\n"));
  }
  sink("\n");
  sink(std::to_string(diagnostics.size()) + " issue(s) found.\n");
}

std::string_view TextFormatter::formatSeverity(spi::Severity severity) {
  // The view points to a literal, not into the temporary array, so it outlives this call.
  return severity_word({"ERROR", "WARN", "INFO", "HINT"}, severity);
}

}  // namespace vostrela::core
