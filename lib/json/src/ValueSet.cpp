#include "json/ValueSet.h"

#include <algorithm>

namespace json {

ValueSet::ValueSet(std::span<const Value> values) {
  for (const Value value : values) {
    if (value.isString()) {
      strings_.insert(value.asString());
    } else {
      others_.insert(value);
    }
  }
}

bool ValueSet::contains(Value value) const {
  if (value.isString()) return strings_.find(value.asString()).has_value();
  // Hashing would walk all of a large value, where a comparison stops at the first difference.
  constexpr std::size_t kFew = 8;
  if (others_.size() > kFew) return others_.contains(value);
  return std::ranges::any_of(others_, [&](Value other) { return equivalent(value, other); });
}

}  // namespace json
