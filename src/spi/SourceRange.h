#pragma once

#include <cstdint>

namespace vostrela::spi {

/// Where something lies in a source text. Columns count UTF-16 code units.
struct SourceRange {
  std::int32_t startLine = 0;
  std::int32_t startColumn = 0;
  std::int32_t endLine = 0;
  std::int32_t endColumn = 0;
  /// Set when the producer counts lines and columns from 0, not 1. Only SARIF, which prescribes 1,
  /// looks at it; it takes no part in equality.
  bool zeroBased = false;

  bool operator==(const SourceRange& other) const {
    return startLine == other.startLine && startColumn == other.startColumn &&
           endLine == other.endLine && endColumn == other.endColumn;
  }
};

}  // namespace vostrela::spi
