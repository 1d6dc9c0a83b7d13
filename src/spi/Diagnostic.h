#pragma once

#include <optional>
#include <string>
#include <vector>

#include "spi/SourceRange.h"

namespace vostrela::spi {

/// Most severe first.
enum class Severity { ERROR, WARN, INFO, HINT };

/// One finding.
struct Diagnostic {
  Severity severity = Severity::ERROR;
  std::optional<std::string> code{};
  std::optional<std::string> message{};
  /// As a rule a document path such as $.servers[0].url.
  std::optional<std::string> path{};
  std::optional<SourceRange> range{};

  /// The natural order: by severity, then by path in UTF-16 order, absent paths last.
  int compareTo(const Diagnostic& other) const;

  bool operator==(const Diagnostic&) const = default;
};

using Diagnostics = std::vector<Diagnostic>;

/// Sorts by the natural order; findings at the same place keep their order.
void sort_diagnostics(Diagnostics& diagnostics);

void append_diagnostics(Diagnostics& diagnostics, Diagnostics more);

bool has_severity(const Diagnostics& diagnostics, Severity severity);

}  // namespace vostrela::spi
