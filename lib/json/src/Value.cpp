/*
 * Converts values to numbers and text, looks up members by name and compares values deeply. Lookup
 * yields a missing Value for an unknown name, and the comparison of objects builds on that lookup.
 */
#include "json/Value.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "MemberIndex.h"
#include "Numbers.h"

namespace json {

Value Value::single(float value) {
  if (!std::isfinite(value)) return decimal(value);
  char digits[32];
  // The shortest digits that identify the float are parsed again as a double, so 0.1f becomes 0.1
  // and not 0.10000000149011612.
  return decimal(parse_double({digits, std::to_chars(digits, std::end(digits), value).ptr}));
}

double Value::asDouble() const {
  switch (kind_) {
    case Kind::Integer: return static_cast<double>(payload_.integer);
    case Kind::BigInteger: return parse_double(characters());
    case Kind::Double: return payload_.decimal;
    default: return 0;
  }
}

std::string Value::text() const {
  switch (kind_) {
    case Kind::Null: return "null";
    case Kind::Boolean: return asBoolean() ? "true" : "false";
    case Kind::Integer: return std::to_string(payload_.integer);
    case Kind::Double: return format_double(payload_.decimal);
    case Kind::BigInteger:
    case Kind::String: return std::string(characters());
    default: return {};
  }
}

Value Value::operator[](std::string_view name) const {
  const auto all = members();
  if (all.size() <= member_index::kLinearLimit) {
    const std::size_t position = member_index::search(all, name);
    return position < all.size() ? all[position].value : Value();
  }
  const auto slots = member_index::slots_before(all.data());
  // A slot holds a position plus one, which leaves 0 to mark an unknown name.
  const member_index::Slot slot = slots[member_index::probe(slots, all.data(), name)];
  return slot != 0 ? all[slot - 1].value : Value();
}

bool operator==(const Value& left, const Value& right) {
  // Kinds must match, so an Integer 1 differs from a Double 1.0.
  if (left.kind_ != right.kind_ || left.size_ != right.size_) return false;
  switch (left.kind_) {
    case Kind::Double:
      return left.asDouble() == right.asDouble() ||
             (std::isnan(left.asDouble()) && std::isnan(right.asDouble()));
    case Kind::BigInteger:
    case Kind::String: return left.characters() == right.characters();
    case Kind::Array: return std::ranges::equal(left.elements(), right.elements());
    case Kind::Object:
      // Members are matched by name, so their order does not count. With equal sizes one direction
      // is enough, provided that names are distinct within an object.
      return std::ranges::all_of(
          left.members(), [&](const Member& member) { return member.value == right[member.name]; });
    default: return left.payload_.integer == right.payload_.integer;
  }
}

}  // namespace json
