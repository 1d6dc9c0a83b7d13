#include "spi/Diagnostic.h"

#include <algorithm>
#include <iterator>
#include <numeric>
#include <utility>

#include "text/Utf8.h"

namespace vostrela::spi {
namespace {

/// Moves the finding at `order[place]` to `place`, each one once.
void rearrange(Diagnostics& diagnostics, std::vector<std::size_t> order) {
  for (std::size_t start = 0; start < order.size(); ++start) {
    if (order[start] == start) continue;
    Diagnostic displaced = std::move(diagnostics[start]);
    std::size_t place = start;
    for (; order[place] != start; place = std::exchange(order[place], place)) {
      diagnostics[place] = std::move(diagnostics[order[place]]);
    }
    diagnostics[place] = std::move(displaced);
    order[place] = place;
  }
}

}  // namespace

int Diagnostic::compareTo(const Diagnostic& other) const {
  if (severity != other.severity) return severity < other.severity ? -1 : 1;
  if (path && other.path) return text::compare_utf16(*path, *other.path);
  return static_cast<int>(!path) - static_cast<int>(!other.path);
}

// A finding is large and slow to move, so only the places are sorted.
void sort_diagnostics(Diagnostics& diagnostics) {
  const auto precedes = [&](std::size_t left, std::size_t right) {
    return diagnostics[left].compareTo(diagnostics[right]) < 0;
  };
  std::vector<std::size_t> order(diagnostics.size());
  std::iota(order.begin(), order.end(), 0);
  if (std::ranges::is_sorted(order, precedes)) return;
  std::ranges::stable_sort(order, precedes);
  rearrange(diagnostics, std::move(order));
}

// The longer list takes in the shorter one, so that millions of findings are not held twice.
void append_diagnostics(Diagnostics& diagnostics, Diagnostics more) {
  const bool swapped = more.size() > diagnostics.size();
  if (swapped) diagnostics.swap(more);
  diagnostics.insert(swapped ? diagnostics.begin() : diagnostics.end(),
                     std::move_iterator(more.begin()), std::move_iterator(more.end()));
}

bool has_severity(const Diagnostics& diagnostics, Severity severity) {
  return std::ranges::find(diagnostics, severity, &Diagnostic::severity) != diagnostics.end();
}

}  // namespace vostrela::spi
