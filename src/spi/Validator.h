#pragma once

#include "spi/Diagnostic.h"
#include "spi/Document.h"

namespace vostrela::spi {

/// Checks documents.
class Validator {
 public:
  virtual ~Validator() = default;

  /// Findings are returned, never thrown: an exception ends the whole run.
  virtual Diagnostics validate(const Document& document) const = 0;
};

}  // namespace vostrela::spi
