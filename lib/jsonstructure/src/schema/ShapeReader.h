#pragma once

#include <algorithm>
#include <span>

#include "schema/Compiler.h"

namespace jsonstructure {

/// Reads what the node's type is made of: its properties, items, choices and bases.
void read_shape(Node& node, Compiler& compiler);

inline bool is_array_of_names(json::Value value) {
  return value.isArray() && std::ranges::all_of(value.elements(), &json::Value::isString);
}

/// The elements of an array, or any other value by itself.
inline std::span<const json::Value> one_or_many(const json::Value& value) {
  return value.isArray() ? value.elements() : std::span(&value, 1);
}

}  // namespace jsonstructure
