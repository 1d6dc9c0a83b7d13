#include "spi/PathTable.h"

#include <string>

namespace vostrela::spi {
namespace {

/// Takes the first segment off `rest` and returns the key of the link from `prefix` through it.
std::string take_link(PathTable::Path prefix, std::string_view& rest) {
  std::size_t size = 1;
  while (size < rest.size() && rest[size] != '.' && rest[size] != '[') ++size;
  std::string key(reinterpret_cast<const char*>(&prefix), sizeof prefix);
  key += rest.substr(0, size);
  rest.remove_prefix(size);
  return key;
}

}  // namespace

PathTable::Path PathTable::extend(Path prefix, std::string_view step) {
  while (!step.empty()) {
    prefix = static_cast<Path>(links_.insert(take_link(prefix, step)).number + 1);
  }
  ranges_.resize(links_.size() + 1);
  return prefix;
}

void PathTable::recordFirst(Path path, const SourceRange& range) {
  if (!ranges_[path]) ranges_[path] = range;
}

std::optional<SourceRange> PathTable::find(std::string_view path) const {
  Path prefix = kEmptyPath;
  while (!path.empty()) {
    const auto number = links_.find(take_link(prefix, path));
    if (!number) return std::nullopt;
    prefix = static_cast<Path>(*number + 1);
  }
  return ranges_[prefix];
}

}  // namespace vostrela::spi
