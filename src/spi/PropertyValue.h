#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "json/Tree.h"

namespace vostrela::spi {

struct PropertyValue;

using PropertyList = std::vector<PropertyValue>;
/// In insertion order, with distinct keys.
using PropertyMap = std::vector<std::pair<std::string, PropertyValue>>;

/// An integer beyond 64 bits.
struct BigInteger {
  std::string digits;

  bool operator==(const BigInteger&) const = default;
};

/// One configured value; std::monostate when it is absent.
struct PropertyValue : std::variant<std::monostate, std::string, bool, std::int32_t, std::int64_t,
                                    BigInteger, double, PropertyList, PropertyMap, json::Tree> {
  using variant::variant;
};

/// A plain copy of a JSON value, never a tree: null is absent, an integer takes the narrowest kind.
PropertyValue to_property_value(json::Value value);

/// The members of an object as plain values.
PropertyMap to_property_map(json::Value object);

/// The way back: an absent value is null, and a tree stands for its root.
json::Tree to_tree(const PropertyValue& value);

}  // namespace vostrela::spi
