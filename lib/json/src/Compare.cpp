/*
 * Compares and hashes values by meaning, so that 1 and 1.0 are the same. Doubles decide where they
 * are exact enough; from 2^53 on, the digits of whole numbers do. hash_of() makes the same split
 * as compare_numbers(), because equivalent values must have equal hashes for find_duplicate() and
 * other hash containers to work.
 */
#include "json/Compare.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>

namespace json {
namespace {

__extension__ using Wide = unsigned __int128;

/// The digits of a finite number without its fraction.
std::string whole_digits(Value number) {
  if (number.isIntegral()) return number.text();
  // The largest double has 309 digits before the point, and a sign may precede them.
  char buffer[320];
  const double whole = std::trunc(number.asDouble());
  return {buffer, std::to_chars(buffer, std::end(buffer), whole, std::chars_format::fixed, 0).ptr};
}

/// A magnitude as digits that do not end in 0, times a power of ten.
struct Decimal {
  // "1.5E-4" gives exponent -4 and digits "1.5"; removing the point leaves "15" and lowers the
  // exponent to -5. Zero ends up with no digits. The sign is dropped.
  explicit Decimal(Value number) : digits(number.text()) {
    if (const std::size_t at = digits.find('E'); at != std::string::npos) {
      exponent = std::stoi(digits.substr(at + 1));
      digits.resize(at);
    }
    if (const std::size_t at = digits.find('.'); at != std::string::npos) {
      exponent -= std::ssize(digits.erase(at, 1)) - static_cast<std::int64_t>(at);
    }
    for (; digits.ends_with('0'); ++exponent) digits.pop_back();
    digits.erase(0, digits.find_first_not_of("-0"));
  }

  std::string digits;
  std::int64_t exponent = 0;
};

// A big integer may round to infinity as a double and is finite all the same.
bool is_finite(Value number) { return number.isIntegral() || std::isfinite(number.asDouble()); }

std::size_t mix(std::size_t seed, std::size_t value) {
  // The two constants differ, so swapping seed and value changes the result and the order of array
  // elements counts.
  const Wide product = Wide{seed ^ 0x9E3779B97F4A7C15} * (value ^ 0xD6E8FEB86659FD93);
  return static_cast<std::size_t>(product ^ product >> 64);
}

}  // namespace

std::partial_ordering compare_numbers(Value left, Value right) {
  if (left.kind() == Kind::Integer && right.kind() == Kind::Integer) {
    return left.asInteger() <=> right.asInteger();
  }
  // Rounding keeps the order, and makes different numbers equal only beyond 2^53.
  const double rounded = left.asDouble();
  const auto order = rounded <=> right.asDouble();
  if (order != 0 || std::fabs(rounded) < 0x1p53) return order;
  // Without leading zeros, the longer digits are the larger number, and equal lengths compare as
  // text. Infinity comes after all finite numbers. Both numbers have the same sign here, so for
  // negative ones it is enough to swap the sides. 9007199254740993 and 9007199254740992.0 round to
  // the same double, but their last digits differ.
  const auto magnitude = [](Value number) {
    std::string digits = is_finite(number) ? whole_digits(number) : "";
    return std::tuple(!is_finite(number), digits.size(), digits);
  };
  return rounded > 0 ? magnitude(left) <=> magnitude(right) : magnitude(right) <=> magnitude(left);
}

bool is_whole_number(Value value) {
  if (value.kind() != Kind::Double) return value.isIntegral();
  return is_finite(value) && std::trunc(value.asDouble()) == value.asDouble();
}

bool is_multiple_of(Value number, Value divisor) {
  // A positive divisor rules out division by zero and the overflow of the smallest integer divided
  // by -1.
  if (number.kind() == Kind::Integer && divisor.asInteger() > 0) {
    return number.asInteger() % divisor.asInteger() == 0;
  }
  if (!is_finite(number) || !is_finite(divisor) || divisor.asDouble() == 0) return false;
  const Decimal dividend(number);
  const Decimal unit(divisor);
  if (dividend.digits.empty()) return true;
  // The dividend's digits do not end in 0, so it cannot be a multiple of a unit with a higher
  // power of ten.
  if (dividend.exponent < unit.exponent) return false;
  // With a modulus below 10^37, rest * 10 + 9 stays below 10^38 and fits into 128 bits.
  constexpr std::size_t kWideDigits = 37;
  if (unit.digits.size() > kWideDigits)
    return std::fmod(number.asDouble(), divisor.asDouble()) == 0;

  Wide modulus = 0;
  for (const char digit : unit.digits) modulus = modulus * 10 + (digit - '0');
  Wide rest = 0;
  for (const char digit : dividend.digits) rest = (rest * 10 + (digit - '0')) % modulus;
  // Brings both numbers to the same power of ten. For 1.5 and 0.25 the digits are 15 and 25 with
  // exponents -1 and -2: the rest 15 gets one zero, and 150 % 25 is 0.
  for (auto zeros = dividend.exponent - unit.exponent; zeros > 0 && rest != 0; --zeros) {
    rest = rest * 10 % modulus;
  }
  return rest == 0;
}

bool equivalent(Value left, Value right) {
  if (left.kind() != right.kind()) {
    return left.isNumber() && right.isNumber() && compare_numbers(left, right) == 0;
  }
  if (left.isArray()) return std::ranges::equal(left.elements(), right.elements(), equivalent);
  if (!left.isObject()) return left == right;
  // Names are unique within an object, so with equal sizes it is enough to look up one side's
  // members in the other, in whatever order they come.
  return left.size() == right.size() &&
         std::ranges::all_of(left.members(), [&](const Member& member) {
           return equivalent(member.value, right[member.name]);
         });
}

std::size_t hash_of(Value value) {
  const std::hash<std::string_view> hash_text;
  if (value.isString()) return hash_text(value.asString());
  if (value.isNumber()) {
    const double rounded = value.asDouble();
    if (std::fabs(rounded) >= 0x1p53 && is_finite(value)) return hash_text(whole_digits(value));
    // Adding 0.0 turns -0.0 into 0.0, which compares equal but has other bits. NaNs with different
    // bits share one hash.
    return std::isnan(rounded) ? 0 : mix(0, std::bit_cast<std::size_t>(rounded + 0.0));
  }
  std::size_t hash = mix(static_cast<std::size_t>(value.kind()), value.asBoolean());
  for (const Value element : value.elements()) hash = mix(hash, hash_of(element));
  // A sum does not depend on the order of members, just as equivalent() does not.
  for (const auto& [name, member] : value.members()) hash += mix(hash_text(name), hash_of(member));
  return hash;
}

std::optional<std::pair<std::size_t, std::size_t>> find_duplicate(std::span<const Value> values) {
  constexpr std::size_t kFasterPairwise = 12;
  // Both ways return the first value that repeats an earlier one: 3, 1, 1, 3 gives positions 1 and
  // 2.
  if (values.size() <= kFasterPairwise) {
    for (std::size_t later = 1; later < values.size(); ++later) {
      for (std::size_t earlier = 0; earlier < later; ++earlier) {
        if (equivalent(values[earlier], values[later])) return {{earlier, later}};
      }
    }
    return std::nullopt;
  }
  std::unordered_map<Value, std::size_t, decltype(&hash_of), decltype(&equivalent)> seen(
      values.size(), hash_of, equivalent);
  for (std::size_t later = 0; later < values.size(); ++later) {
    const auto [entry, is_new] = seen.try_emplace(values[later], later);
    if (!is_new) return {{entry->second, later}};
  }
  return std::nullopt;
}

}  // namespace json
