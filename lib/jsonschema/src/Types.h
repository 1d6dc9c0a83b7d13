#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "json/Compare.h"
#include "json/Value.h"
#include "jsonschema/Schema.h"

namespace jsonschema {

/// A set of instance types, a bit each.
using Types = std::uint16_t;

constexpr Types bit_of(json::Kind kind) { return Types{1} << static_cast<int>(kind); }

inline constexpr Types kStrings = bit_of(json::Kind::String);
inline constexpr Types kArrays = bit_of(json::Kind::Array);
inline constexpr Types kObjects = bit_of(json::Kind::Object);
/// Such as 1.0, which is an integer from draft 6 on.
inline constexpr Types kWholeDecimals = kObjects << 1;
inline constexpr Types kIntegers = bit_of(json::Kind::Integer) | bit_of(json::Kind::BigInteger);
inline constexpr Types kNumbers = kIntegers | kWholeDecimals | bit_of(json::Kind::Double);
inline constexpr Types kAllTypes = (kWholeDecimals << 1) - 1;

inline Types type_of(json::Value value) {
  if (value.kind() == json::Kind::Double && json::is_whole_number(value)) return kWholeDecimals;
  return bit_of(value.kind());
}

std::optional<Types> types_named(std::string_view name, Draft draft);

/// Such as "string or array".
std::string describe_types(Types types);

}  // namespace jsonschema
