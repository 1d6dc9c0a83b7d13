#include "spi/Diagnostic.h"

#include <algorithm>

#include "text/Utf8.h"

namespace vostrela::spi {

int Diagnostic::compareTo(const Diagnostic& other) const {
  if (severity != other.severity) return severity < other.severity ? -1 : 1;
  if (path && other.path) return text::compare_utf16(*path, *other.path);
  return static_cast<int>(!path) - static_cast<int>(!other.path);
}

void sort_diagnostics(Diagnostics& diagnostics) {
  std::ranges::stable_sort(diagnostics, [](const Diagnostic& left, const Diagnostic& right) {
    return left.compareTo(right) < 0;
  });
}

bool has_severity(const Diagnostics& diagnostics, Severity severity) {
  return std::ranges::find(diagnostics, severity, &Diagnostic::severity) != diagnostics.end();
}

}  // namespace vostrela::spi
