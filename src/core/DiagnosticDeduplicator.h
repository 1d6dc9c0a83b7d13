#pragma once

#include <string>

#include "spi/Diagnostic.h"

namespace vostrela::core {

/// Merges findings that have the same path and message.
struct DiagnosticDeduplicator {
  /// Of each group the first of the most severe findings stays, in the place of the group's first.
  static spi::Diagnostics deduplicate(spi::Diagnostics diagnostics);

  static std::string deduplicationKey(const spi::Diagnostic& diagnostic);
};

}  // namespace vostrela::core
