#include "spi/ProjectionSourceMap.h"

#include <algorithm>
#include <charconv>

namespace vostrela::spi {
namespace {

/// Where one ".name" or "[index]" leads.
json::Value follow(json::Value value, std::string_view step) {
  if (step.starts_with('.')) return value[step.substr(1)];
  if (!step.starts_with('[') || !step.ends_with(']')) return {};
  const std::string_view digits = step.substr(1, step.size() - 2);
  if (digits.size() > 1 && digits.starts_with('0')) return {};
  std::size_t index = 0;
  const auto [end, error] = std::from_chars(digits.begin(), digits.end(), index);
  if (error != std::errc() || end != digits.end() || index >= value.elements().size()) return {};
  return value.elements()[index];
}

}  // namespace

std::optional<SourceRange> ProjectionSourceMap::resolve(std::string_view path) const {
  if (!path.starts_with('$')) return std::nullopt;
  path.remove_prefix(1);
  json::Value value = projection_.root();
  while (!path.empty()) {
    const std::string_view step = path.substr(0, path.find_first_of(".[", 1));
    value = follow(value, step);
    path.remove_prefix(step.size());
  }
  return rangeOf(value);
}

std::optional<SourceRange> ProjectionSourceMap::rangeOf(json::Value value) const {
  if (!value.isObject()) return std::nullopt;
  // The entries come in long ascending runs, which suit a merge sort.
  std::call_once(sorted_, [this] { std::ranges::stable_sort(entries_, {}, &Entry::identity); });
  const auto wanted = Entry(value, {}).identity();
  const auto found = std::ranges::lower_bound(entries_, wanted, {}, &Entry::identity);
  if (found == entries_.end() || found->identity() != wanted) return std::nullopt;
  return found->range_;
}

}  // namespace vostrela::spi
