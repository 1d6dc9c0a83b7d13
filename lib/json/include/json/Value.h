#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace json {

enum class Kind : std::uint8_t {
  Missing,  ///< A value that is not there; distinct from null.
  Null,
  Boolean,
  Integer,
  BigInteger,  ///< An integer beyond 64 bits, kept as its decimal digits; or see
               ///< Builder::numberAsWritten.
  Double,
  String,
  Array,
  Object,
};

struct Member;

/// An immutable JSON value: a two-word view that is valid as long as its Tree is.
///
/// Every accessor accepts every kind and answers false, zero, empty or missing for a wrong one.
class Value {
 public:
  /// The missing value.
  constexpr Value() = default;

  static constexpr Value null() { return {Kind::Null, {.integer = 0}}; }
  static constexpr Value boolean(bool value) { return {Kind::Boolean, {.integer = value}}; }
  static constexpr Value integer(std::int64_t value) { return {Kind::Integer, {.integer = value}}; }
  static constexpr Value decimal(double value) { return {Kind::Double, {.decimal = value}}; }
  /// The double with the float's shortest digits, so that 0.1f stays 0.1.
  static Value single(float value);
  /// A string that is valid only as long as `text` is, such as a member's name.
  static constexpr Value borrowed(std::string_view text) {
    return {Kind::String, {.characters = text.data()}, text.size()};
  }

  Kind kind() const { return kind_; }
  bool isMissing() const { return kind_ == Kind::Missing; }
  bool isNull() const { return kind_ == Kind::Null; }
  bool isBoolean() const { return kind_ == Kind::Boolean; }
  bool isIntegral() const { return kind_ == Kind::Integer || kind_ == Kind::BigInteger; }
  bool isNumber() const { return isIntegral() || kind_ == Kind::Double; }
  bool isString() const { return kind_ == Kind::String; }
  bool isArray() const { return kind_ == Kind::Array; }
  bool isObject() const { return kind_ == Kind::Object; }

  bool asBoolean() const { return isBoolean() && payload_.integer != 0; }
  std::int64_t asInteger() const { return kind_ == Kind::Integer ? payload_.integer : 0; }
  /// The nearest double of any number.
  double asDouble() const;
  std::string_view asString() const { return isString() ? characters() : std::string_view(); }

  /// A scalar as text (a string unquoted); empty for containers and the missing value.
  std::string text() const;

  /// The number of elements or members.
  std::size_t size() const { return isArray() || isObject() ? size_ : 0; }
  std::span<const Value> elements() const;
  /// In insertion order.
  std::span<const Member> members() const;
  /// The member of that name, found in constant time.
  Value operator[](std::string_view name) const;

  /// Same kind and content, in whatever member order; 1 and 1.0 differ.
  friend bool operator==(const Value& left, const Value& right);

 private:
  friend class Builder;

  union Payload {
    std::int64_t integer;
    double decimal;
    const char* characters;
    const Value* elements;
    const Member* members;
  };

  constexpr Value(Kind kind, Payload payload, std::size_t size = 0)
      : payload_(payload), kind_(kind), size_(size) {}

  std::string_view characters() const { return {payload_.characters, size_}; }

  Payload payload_{};
  Kind kind_ : 8 = Kind::Missing;
  std::size_t size_ : 56 = 0;
};

struct Member {
  std::string_view name;
  Value value;
};

inline std::span<const Value> Value::elements() const {
  if (!isArray()) return {};
  return {payload_.elements, size_};
}

inline std::span<const Member> Value::members() const {
  if (!isObject()) return {};
  return {payload_.members, size_};
}

}  // namespace json
