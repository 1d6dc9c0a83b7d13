#include "spi/PropertyValue.h"

namespace vostrela::spi {

PropertyValue to_property_value(json::Value value) {
  switch (value.kind()) {
    case json::Kind::String: return value.text();
    case json::Kind::Boolean: return value.asBoolean();
    case json::Kind::Integer:
      if (!std::in_range<std::int32_t>(value.asInteger())) return value.asInteger();
      return static_cast<std::int32_t>(value.asInteger());
    case json::Kind::BigInteger: return BigInteger{value.text()};
    case json::Kind::Double: return value.asDouble();
    case json::Kind::Object: return to_property_map(value);
    case json::Kind::Array: {
      PropertyList list;
      list.reserve(value.size());
      for (const json::Value element : value.elements()) list.push_back(to_property_value(element));
      return list;
    }
    default: return {};
  }
}

PropertyMap to_property_map(json::Value object) {
  PropertyMap map;
  map.reserve(object.size());
  for (const auto& [name, value] : object.members()) {
    map.emplace_back(name, to_property_value(value));
  }
  return map;
}

}  // namespace vostrela::spi
