#pragma once

#include <optional>
#include <string>

#include "spi/Document.h"

namespace vostrela::spi {

/// Projects the parse result of one markup format into a JSON tree with its source map.
template <class ParseResult>
class FormatProjector {
 public:
  virtual ~FormatProjector() = default;

  virtual Document project(const ParseResult& parse_result,
                           const std::optional<std::string>& source_path) const = 0;
};

}  // namespace vostrela::spi
