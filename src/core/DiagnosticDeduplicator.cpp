/*
 * Groups findings by path and message in a single pass and keeps one per group, inside the vector
 * that came in. The string set numbers the groups, and the vector is cut to that number at the
 * end.
 */
#include "core/DiagnosticDeduplicator.h"

#include <utility>

#include "text/StringSet.h"

namespace vostrela::core {

spi::Diagnostics DiagnosticDeduplicator::deduplicate(spi::Diagnostics diagnostics) {
  if (diagnostics.size() < 2) return diagnostics;
  text::StringSet keys;
  // In place: a key's number is the place of its group, and never beyond the finding at hand.
  for (spi::Diagnostic& diagnostic : diagnostics) {
    const auto [place, is_new] = keys.insert(deduplicationKey(diagnostic));
    spi::Diagnostic& kept = diagnostics[place];
    // A new key moves its finding only if the slot is another one, which avoids a self-move. On
    // equal severity the earlier finding stays.
    if (is_new ? &kept != &diagnostic : diagnostic.severity < kept.severity) {
      kept = std::move(diagnostic);
    }
  }
  diagnostics.resize(keys.size());
  return diagnostics;
}

// The zero byte keeps path "a" with message "bc" apart from path "ab" with message "c".
std::string DiagnosticDeduplicator::deduplicationKey(const spi::Diagnostic& diagnostic) {
  const auto path = diagnostic.path ? *diagnostic.path : std::string_view();
  const auto message = diagnostic.message ? *diagnostic.message : std::string_view();
  std::string key;
  key.reserve(path.size() + 1 + message.size());
  key.append(path).append(1, '\0').append(message);
  return key;
}

}  // namespace vostrela::core
