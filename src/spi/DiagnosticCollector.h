#pragma once

#include <string>
#include <utility>

#include "spi/Diagnostic.h"
#include "text/StringSet.h"

namespace vostrela::spi {

/// The findings of a validator that may have one for every few bytes. Once they are very many, it
/// leaves out repeats that the linter would drop anyway, since millions of them take gigabytes.
class DiagnosticCollector {
 public:
  void add(Diagnostic diagnostic);

  /// In the order in which they were added.
  Diagnostics take() && { return std::move(diagnostics_); }

 private:
  bool isRecent(const Diagnostic& diagnostic);

  Diagnostics diagnostics_;
  text::StringSet recent_;
  std::string key_;
};

}  // namespace vostrela::spi
