/*
 * Ties each type name to a family and to a function that finds the fault in a JSON value. Such a
 * function returns null or a static error code, so callers have nothing to free. Most are
 * instances of a few templates that take the check and its codes as arguments, which keeps the
 * table constant. Types carried in strings go through Decimal or the format checks, while JSON
 * numbers are tested directly.
 */
#include "values/Types.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

#include "values/Addresses.h"
#include "values/Decimal.h"
#include "values/Formats.h"
#include "values/Times.h"

namespace jsonstructure {
namespace {

using json::Value;

/// A string literal as a template argument.
template <std::size_t kSize>
struct Text {
  // A string literal cannot be a template argument itself, so its characters are copied,
  // terminator included, into an object that can.
  constexpr Text(const char (&literal)[kSize]) { std::ranges::copy(literal, characters); }

  // Must stay public, or the type could no longer be used for template arguments.
  char characters[kSize];
};

const char* no_fault(Value) { return nullptr; }

template <auto IsOfKind, Text kCode>
const char* kind_fault(Value value) {
  // The code belongs to a template argument, which has static storage, so the pointer outlives the
  // call.
  return (value.*IsOfKind)() ? nullptr : kCode.characters;
}

// Tells a value of the wrong kind from a string with the wrong content, with a code for each.
template <auto Accepts, Text kNoString, Text kMalformed>
const char* syntax_fault(Value value) {
  if (!value.isString()) return kNoString.characters;
  return Accepts(value.asString()) ? nullptr : kMalformed.characters;
}

template <class Integer>
const char* integer_fault(Value value) {
  if (!value.isIntegral()) return "INSTANCE_INTEGER_EXPECTED";
  // An integral value of another kind is reported as out of range without reading it as an
  // integer. in_range compares by value, so -1 does not turn into 255 for uint8.
  const bool fits =
      value.kind() == json::Kind::Integer && std::in_range<Integer>(value.asInteger());
  return fits ? nullptr : "INSTANCE_INT_RANGE_INVALID";
}

template <Text kMinimum, Text kMaximum>
const char* string_integer_fault(Value value) {
  if (!value.isString()) return "INSTANCE_STRING_EXPECTED";
  const auto number = Decimal::parse(value.asString());
  // The search for a point is needed because parse accepts "1.0" and drops its fraction, after
  // which it looks like an integer.
  if (!number || value.asString().find('.') != std::string_view::npos) {
    return "INSTANCE_INTEGER_EXPECTED";
  }
  // Each pair of limits is parsed once. The Decimals only view the characters, which is sound
  // because template arguments last as long as the program.
  static const Decimal minimum = *Decimal::parse(kMinimum.characters);
  static const Decimal maximum = *Decimal::parse(kMaximum.characters);
  return *number >= minimum && *number <= maximum ? nullptr : "INSTANCE_INT_RANGE_INVALID";
}

constexpr double kFloat8Limit = 3.4e3;
// Slightly above the largest float when held as a double, so that value in its usual short
// spelling still passes.
constexpr double kFloatLimit = 3.4028235e38;  // as the largest float is printed
constexpr double kDoubleLimit = std::numeric_limits<double>::max();

// The limit is a reference to a constant with static storage, so a new limit must be declared at
// namespace level like those above.
template <const double& kLimit>
const char* float_fault(Value value) {
  if (!value.isNumber()) return "INSTANCE_NUMBER_EXPECTED";
  // Written so that NaN, which compares false with everything, counts as a fault. Infinity exceeds
  // even the limit for double.
  return std::fabs(value.asDouble()) <= kLimit ? nullptr : "INSTANCE_DECIMAL_EXPECTED";
}

const char* decimal_fault(Value value) {
  // An exponent is refused: parse stops after the 1 of "1e3" and finds text left over.
  return Decimal::parse(value.asString()) ? nullptr : "INSTANCE_DECIMAL_EXPECTED";
}

const char* uri_fault(Value value) {
  if (!value.isString()) return "INSTANCE_URI_EXPECTED";
  // The syntax is judged before the scheme, so "a b" is malformed, while "a/b" is a sound
  // reference that only lacks a scheme.
  if (!is_uri_reference(value.asString(), Letters::Ascii)) return "INSTANCE_URI_FORMAT_INVALID";
  return has_scheme(value.asString()) ? nullptr : "INSTANCE_URI_MISSING_SCHEME";
}

// The hints state in words the limits that the functions enforce, so the two must change together.
// Several types share a test and differ in family and code: "set" and "tuple" ask here only for an
// array, and "binary" only for a string.
constexpr Type kTypes[] = {
    {"any", kAny, no_fault},
    {"null", kOtherPrimitive, kind_fault<&Value::isNull, "INSTANCE_NULL_EXPECTED">},
    {"boolean", kOtherPrimitive, kind_fault<&Value::isBoolean, "INSTANCE_BOOLEAN_EXPECTED">},
    {"string", kString, kind_fault<&Value::isString, "INSTANCE_STRING_EXPECTED">},
    {"number", kNumber, kind_fault<&Value::isNumber, "INSTANCE_NUMBER_EXPECTED">},
    {"int8", kNumber, integer_fault<std::int8_t>, "-128 to 127"},
    {"uint8", kNumber, integer_fault<std::uint8_t>, "0 to 255"},
    {"int16", kNumber, integer_fault<std::int16_t>, "-32768 to 32767"},
    {"uint16", kNumber, integer_fault<std::uint16_t>, "0 to 65535"},
    {"int32", kNumber, integer_fault<std::int32_t>, "-2147483648 to 2147483647"},
    {"integer", kNumber, integer_fault<std::int32_t>, "-2147483648 to 2147483647"},
    {"uint32", kNumber, integer_fault<std::uint32_t>, "0 to 4294967295"},
    {"int64", kStringNumber, string_integer_fault<"-9223372036854775808", "9223372036854775807">,
     "a string of an integer, -2^63 to 2^63-1"},
    {"uint64", kStringNumber, string_integer_fault<"0", "18446744073709551615">,
     "a string of an integer, 0 to 2^64-1"},
    {"int128", kStringNumber,
     string_integer_fault<"-170141183460469231731687303715884105728",
                          "170141183460469231731687303715884105727">,
     "a string of an integer, -2^127 to 2^127-1"},
    {"uint128", kStringNumber, string_integer_fault<"0", "340282366920938463463374607431768211455">,
     "a string of an integer, 0 to 2^128-1"},
    {"float8", kNumber, float_fault<kFloat8Limit>, "-3.4e3 to 3.4e3"},
    {"float", kNumber, float_fault<kFloatLimit>, "-3.4e38 to 3.4e38"},
    {"double", kNumber, float_fault<kDoubleLimit>, "a finite number"},
    {"decimal", kStringNumber, decimal_fault, "a string such as \"19.99\""},
    {"date", kOtherPrimitive,
     syntax_fault<is_date, "INSTANCE_DATE_EXPECTED", "INSTANCE_DATE_FORMAT_INVALID">,
     "such as \"2026-01-31\""},
    {"time", kOtherPrimitive,
     syntax_fault<is_time, "INSTANCE_TIME_EXPECTED", "INSTANCE_TIME_FORMAT_INVALID">,
     "such as \"09:30:00\""},
    {"datetime", kOtherPrimitive,
     syntax_fault<is_date_time, "INSTANCE_DATETIME_EXPECTED", "INSTANCE_DATETIME_FORMAT_INVALID">,
     "such as \"2026-01-31T09:30:00Z\""},
    {"duration", kOtherPrimitive,
     syntax_fault<is_duration, "INSTANCE_DURATION_EXPECTED", "INSTANCE_DURATION_FORMAT_INVALID">,
     "such as \"P1DT2H\""},
    {"uuid", kOtherPrimitive,
     syntax_fault<is_uuid, "INSTANCE_UUID_EXPECTED", "INSTANCE_UUID_FORMAT_INVALID">},
    {"uri", kOtherPrimitive, uri_fault, "with a scheme"},
    {"jsonpointer", kOtherPrimitive,
     syntax_fault<is_json_pointer, "INSTANCE_JSONPOINTER_EXPECTED",
                  "INSTANCE_JSONPOINTER_FORMAT_INVALID">},
    {"binary", kBinary, kind_fault<&Value::isString, "INSTANCE_BINARY_EXPECTED">, "a string"},
    {"object", kObject, kind_fault<&Value::isObject, "INSTANCE_OBJECT_EXPECTED">},
    {"map", kMap, kind_fault<&Value::isObject, "INSTANCE_MAP_EXPECTED">, "an object"},
    {"array", kArray, kind_fault<&Value::isArray, "INSTANCE_ARRAY_EXPECTED">},
    {"set", kSet, kind_fault<&Value::isArray, "INSTANCE_SET_EXPECTED">, "an array"},
    {"tuple", kTuple, kind_fault<&Value::isArray, "INSTANCE_TUPLE_EXPECTED">, "an array"},
    {"choice", kChoice, kind_fault<&Value::isObject, "INSTANCE_CHOICE_EXPECTED">, "an object"},
};

}  // namespace

// These three stand outside the table, so find_type does not return them for a name that a schema
// spells out. Their extern declarations in the header give them external linkage, which constexpr
// alone would not.
constexpr Type kReferenceType{"reference", kReference, no_fault};
constexpr Type kUnionType{"union", kUnion, no_fault};
constexpr Type kNoType{"none", kUntyped, no_fault};

const Type* find_type(std::string_view name) {
  const Type* found = std::ranges::find(kTypes, name, &Type::name);
  // The result points into the static table, so it may be kept and compared by address.
  return found != std::end(kTypes) ? found : nullptr;
}

}  // namespace jsonstructure
