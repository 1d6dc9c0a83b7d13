#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "spi/SourceRange.h"

namespace vostrela::spi {

/// Finds the source range of a document path.
class SourceMap {
 public:
  virtual ~SourceMap() = default;

  /// The range recorded for exactly this path text.
  virtual std::optional<SourceRange> resolve(std::string_view path) const = 0;

  /// The shared map that knows no path.
  static std::shared_ptr<const SourceMap> empty();
};

}  // namespace vostrela::spi
