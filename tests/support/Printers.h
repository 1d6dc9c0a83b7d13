#pragma once

#include <ostream>

#include "spi/Diagnostic.h"

// Include this wherever these types are compared: a test file without it would link GoogleTest's
// byte printer in their place.
namespace vostrela::spi {

inline void PrintTo(const SourceRange& range, std::ostream* out) {
  *out << range.startLine << ':' << range.startColumn << '-' << range.endLine << ':'
       << range.endColumn;
}

inline void PrintTo(const Diagnostic& diagnostic, std::ostream* out) {
  *out << "severity " << static_cast<int>(diagnostic.severity) << " ["
       << diagnostic.code.value_or("-") << "] " << diagnostic.message.value_or("-") << " at "
       << diagnostic.path.value_or("-") << ' ';
  if (diagnostic.range) PrintTo(*diagnostic.range, out);
}

}  // namespace vostrela::spi
