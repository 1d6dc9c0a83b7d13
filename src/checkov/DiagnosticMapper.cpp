/*
 * Keeps the failed checks and turns each into a diagnostic with a severity, a message and, where
 * known, a line range.
 */
#include "checkov/DiagnosticMapper.h"

#include "text/Unicode.h"

namespace vostrela::checkov {

spi::Diagnostics DiagnosticMapper::map(std::span<const CheckResult> results) {
  spi::Diagnostics found;
  for (const CheckResult& check : results) {
    if (check.result == kFailed) found.push_back(toDiagnostic(check));
  }
  return found;
}

spi::Diagnostic DiagnosticMapper::toDiagnostic(const CheckResult& check) {
  spi::Diagnostic diagnostic{mapSeverity(check.severity), check.checkId, buildMessage(check),
                             check.filePath};
  // A start line of 0 means that the parser found none, so the range keeps its default. Otherwise
  // both ends get column 1.
  if (check.startLine >= 1) diagnostic.range = {check.startLine, 1, check.endLine, 1};
  return diagnostic;
}

spi::Severity DiagnosticMapper::mapSeverity(const std::optional<std::string>& severity) {
  const auto is = [&](std::string_view name) {
    return severity && text::equals_ignoring_case(*severity, name);
  };
  // An absent severity matches no name. It ends as WARN, as do "MEDIUM" and unknown names, while
  // "high" gives ERROR.
  if (is("CRITICAL") || is("HIGH")) return spi::Severity::ERROR;
  return is("LOW") ? spi::Severity::INFO : spi::Severity::WARN;
}

std::string DiagnosticMapper::buildMessage(const CheckResult& check) {
  std::string message = check.checkName.value_or("null");
  if (check.guidelineUrl && !text::is_blank(*check.guidelineUrl)) {
    message += " (" + *check.guidelineUrl + ")";
  }
  return message;
}

}  // namespace vostrela::checkov
