#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "Matcher.h"
#include "Types.h"
#include "json/Compare.h"
#include "json/Value.h"
#include "json/ValueSet.h"

// The rules that judge a value without a subschema. Each is asked only about the types it is for.
namespace jsonschema {

/// "enum" and "const".
class Allowed {
 public:
  explicit Allowed(std::span<const json::Value> values)
      : values_(values.begin(), values.end()), set_(values) {}

  bool accepts(json::Value value) const { return set_.contains(value); }
  const std::vector<json::Value>& values() const { return values_; }

 private:
  std::vector<json::Value> values_;
  json::ValueSet set_;
};

enum class Side { Lower, Upper };

struct Bound {
  json::Value limit;
  Side side;
  bool isExclusive;

  bool accepts(json::Value number) const;
};

struct MultipleOf {
  json::Value divisor;

  bool accepts(json::Value number) const { return json::is_multiple_of(number, divisor); }
};

/// A limit on characters, elements or members.
struct Size {
  std::size_t limit;
  Side side;

  static std::size_t of(json::Value value);
  bool accepts(json::Value value) const;
};

struct Match {
  const Matcher* matcher;

  bool accepts(json::Value string) const { return matcher->search(string.asString()); }
};

/// "contentEncoding" and "contentMediaType", which assert in draft 7 only.
struct Content {
  bool isBase64;
  bool isJson;

  bool accepts(json::Value string) const;
};

struct Unique {
  bool accepts(json::Value array) const { return !json::find_duplicate(array.elements()); }
};

/// Members that must be there: always, or when the member `trigger` is.
struct Required {
  std::vector<std::string_view> names;
  std::optional<std::string_view> trigger{};

  bool accepts(json::Value object) const;
};

}  // namespace jsonschema
