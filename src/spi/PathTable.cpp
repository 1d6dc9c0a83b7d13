#include "spi/PathTable.h"

#include <algorithm>
#include <utility>

namespace vostrela::spi {

PathTable::PathTable(const ValueOutline& outline) : outline_(outline) {
  for (ValueOutline::Number root = 0; root < outline.size(); root = outline.next(root)) {
    record(kEmptyPath, "$", root);
  }
}

std::optional<ValueOutline::Number> PathTable::find(std::string_view path) {
  Path prefix = kEmptyPath;
  while (!path.empty()) {
    open(prefix);
    const auto number = links_.find(takeLink(prefix, path));
    if (!number) return std::nullopt;
    prefix = static_cast<Path>(*number + 1);
  }
  if (entries_[prefix].first == kNone) return std::nullopt;
  return entries_[prefix].first;
}

std::string_view PathTable::takeLink(Path prefix, std::string_view& rest) {
  std::size_t size = 1;
  while (size < rest.size() && rest[size] != '.' && rest[size] != '[') ++size;
  link_.assign(reinterpret_cast<const char*>(&prefix), sizeof prefix).append(rest, 0, size);
  rest.remove_prefix(size);
  return link_;
}

void PathTable::record(Path prefix, std::string_view step, ValueOutline::Number value) {
  while (!step.empty()) {
    const auto [number, is_new] = links_.insert(takeLink(prefix, step));
    if (is_new) entries_.emplace_back();
    prefix = static_cast<Path>(number + 1);
  }
  Entry& entry = entries_[prefix];
  entry.first = std::min(entry.first, value);
  if (outline_.next(value) == value + 1) return;
  unopened_.push_back({value, entry.unopened});
  entry.unopened = static_cast<std::uint32_t>(unopened_.size() - 1);
}

void PathTable::open(Path path) {
  for (auto at = std::exchange(entries_[path].unopened, kNone); at != kNone;
       at = unopened_[at].next) {
    const ValueOutline::Number container = unopened_[at].container;
    std::size_t index = 0;
    for (auto child = container + 1; child < outline_.next(container);
         child = outline_.next(child)) {
      if (outline_.isObject(container)) {
        step_.assign(1, '.').append(outline_.name(child));
      } else {
        step_.assign(1, '[').append(std::to_string(index++)) += ']';
      }
      record(path, step_, child);
    }
  }
}

}  // namespace vostrela::spi
