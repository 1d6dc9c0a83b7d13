#pragma once

#include <cstddef>
#include <span>
#include <unordered_set>

#include "json/Compare.h"
#include "text/StringSet.h"

namespace json {

/// Values that are looked up by meaning, as an "enum" is. Valid as long as their tree is.
class ValueSet {
 public:
  explicit ValueSet(std::span<const Value> values);

  bool contains(Value value) const;

 private:
  struct Hash {
    std::size_t operator()(Value value) const { return hash_of(value); }
  };
  struct Equivalent {
    bool operator()(Value one, Value other) const { return equivalent(one, other); }
  };

  text::StringSet strings_;
  std::unordered_set<Value, Hash, Equivalent> others_;
};

}  // namespace json
