#include "core/DiagnosticDeduplicator.h"

#include <utility>

#include "text/StringSet.h"

namespace vostrela::core {

spi::Diagnostics DiagnosticDeduplicator::deduplicate(spi::Diagnostics diagnostics) {
  if (diagnostics.size() < 2) return diagnostics;
  text::StringSet keys;
  spi::Diagnostics kept;
  for (spi::Diagnostic& diagnostic : diagnostics) {
    const auto [place, is_new] = keys.insert(deduplicationKey(diagnostic));
    if (is_new) {
      kept.push_back(std::move(diagnostic));
    } else if (diagnostic.severity < kept[place].severity) {
      kept[place] = std::move(diagnostic);
    }
  }
  return kept;
}

std::string DiagnosticDeduplicator::deduplicationKey(const spi::Diagnostic& diagnostic) {
  return diagnostic.path.value_or("") + '\0' + diagnostic.message.value_or("");
}

}  // namespace vostrela::core
