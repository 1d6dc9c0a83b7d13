#include "spi/PropertyValue.h"

#include "json/Builder.h"

namespace vostrela::spi {
namespace {

struct TreeMaker {
  json::Value operator()(std::monostate) { return json::Value::null(); }
  json::Value operator()(const std::string& text) { return builder.string(text); }
  json::Value operator()(bool value) { return json::Value::boolean(value); }
  json::Value operator()(std::int32_t value) { return json::Value::integer(value); }
  json::Value operator()(std::int64_t value) { return json::Value::integer(value); }
  json::Value operator()(const BigInteger& value) { return builder.integer(value.digits); }
  json::Value operator()(double value) { return json::Value::decimal(value); }
  json::Value operator()(const json::Tree& tree) { return builder.copy(tree.root()); }

  json::Value operator()(const PropertyList& list) {
    std::vector<json::Value> elements;
    for (const PropertyValue& element : list) elements.push_back(std::visit(*this, element));
    return builder.array(elements);
  }

  json::Value operator()(const PropertyMap& map) {
    std::vector<json::Member> members;
    for (const auto& [name, value] : map) members.push_back({name, std::visit(*this, value)});
    return builder.object(members);
  }

  json::Builder builder;
};

}  // namespace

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

json::Tree to_tree(const PropertyValue& value) {
  TreeMaker maker;
  return maker.builder.finish(std::visit(maker, value));
}

}  // namespace vostrela::spi
