/*
 * Decides what value a YAML scalar stands for. resolve_scalar() lets the text choose the type if
 * the scalar is plain and its tag allows that; otherwise the result is a string. resolve_plain()
 * tries the fixed words first, then integers, then floats, and each step signals "not mine" with a
 * missing value. The number parsers consume their text from the front and accept it if nothing is
 * left over.
 */
#include "YamlScalars.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <string>
#include <vector>

#include "Numbers.h"
#include "text/Unicode.h"

namespace json {
namespace {

// Changing the base takes quadratic time.
constexpr std::size_t kMaxConvertedDigits = 1000;

bool is_one_of(std::string_view text, std::initializer_list<std::string_view> words) {
  return std::ranges::find(words, text) != words.end();
}

unsigned digit_value(char character) {
  if (text::is_digit(character)) return character - '0';
  // Setting bit 0x20 turns upper case into lower case, so both F and f give 15. The 16 for other
  // characters is not below any base in use.
  return text::is_hex_digit(character) ? (character | 0x20) - 'a' + 10 : 16;
}

/// Moves the leading digits of `rest` to `digits`, dropping the "_" between them.
bool take_digits(std::string_view& rest, unsigned base, std::string& digits) {
  const std::size_t before = digits.size();
  for (; !rest.empty() && (rest[0] == '_' || digit_value(rest[0]) < base); rest.remove_prefix(1)) {
    if (rest[0] != '_') digits += rest[0];
  }
  // Reports whether a digit was added, so "1_000" gives 1000 and true, but a lone "_" gives false.
  return digits.size() != before;
}

bool take_one_of(std::string_view& rest, std::string_view characters, std::string& taken) {
  if (rest.empty() || characters.find(rest[0]) == std::string_view::npos) return false;
  taken += rest[0];
  rest.remove_prefix(1);
  return true;
}

std::string to_decimal(std::string_view digits, unsigned base) {
  if (digits.size() > kMaxConvertedDigits) {
    throw LimitError("a binary, octal or hexadecimal integer has more than " +
                     std::to_string(kMaxConvertedDigits) + " digits");
  }
  constexpr std::uint64_t kLimbBase = 1'000'000'000;
  constexpr std::size_t kLimbDigits = 9;
  // The number is held in groups of nine decimal digits, lowest group first. Each new digit
  // multiplies all groups by the base and carries upwards: 0xFFFFFFFF ends as 294967295 and 4,
  // which reads 4294967295.
  std::vector<std::uint64_t> limbs{0};
  for (const char digit : digits) {
    std::uint64_t carry = digit_value(digit);
    for (std::uint64_t& limb : limbs) {
      carry += limb * base;
      limb = carry % kLimbBase;
      carry /= kLimbBase;
    }
    // The carry left over is less than the base, so one new group holds it.
    if (carry != 0) limbs.push_back(carry);
  }
  std::string decimal = std::to_string(limbs.back());
  for (auto limb = limbs.rbegin() + 1; limb != limbs.rend(); ++limb) {
    const std::string part = std::to_string(*limb);
    // Groups below the highest need their leading zeros: 0x3B9ACA01 has the groups 1 and 1, and
    // reads 1000000001.
    decimal.append(kLimbDigits - part.size(), '0').append(part);
  }
  return decimal;
}

Value resolve_integer(std::string_view rest, bool negative, Builder& builder) {
  if (!text::is_digit(rest[0])) return {};
  // A leading zero means octal, so 010 is 8, but a single 0 is decimal. In 08 the 8 is left over,
  // and the result is missing.
  unsigned base = rest.size() > 1 && rest[0] == '0' ? 8 : 10;
  if (rest.starts_with("0x") || rest.starts_with("0b")) {
    base = rest[1] == 'x' ? 16 : 2;
    rest.remove_prefix(2);
  }
  std::string digits;
  if (!take_digits(rest, base, digits) || !rest.empty()) return {};
  if (base != 10) digits = to_decimal(digits, base);
  // The sign was removed before the base was examined and returns here, so -0x10 becomes -16.
  if (negative) digits.insert(0, 1, '-');
  return builder.integer(digits);
}

Value resolve_float(std::string_view rest, bool negative) {
  const double sign = negative ? -1 : 1;
  if (is_one_of(rest, {".inf", ".Inf", ".INF"})) {
    return Value::decimal(sign * std::numeric_limits<double>::infinity());
  }
  std::string literal;
  const bool whole = take_digits(rest, 10, literal);
  const bool point = take_one_of(rest, ".", literal);
  const bool fraction = point && take_digits(rest, 10, literal);
  const bool exponent = take_one_of(rest, "eE", literal);
  if (exponent) {
    take_one_of(rest, "+-", literal);
    // Underscores are dropped in the other digits but refused in the exponent, so 1_0e2 is 1000
    // while 1e1_0 stays text.
    if (rest.find('_') != std::string_view::npos || !take_digits(rest, 10, literal)) return {};
  }
  // A float needs a digit before the exponent and also a point or an exponent: "1.", ".5" and 1e5
  // pass, "." and 08 do not.
  if (!rest.empty() || !(whole || fraction) || !(point || exponent)) return {};
  return Value::decimal(sign * parse_double(literal));
}

Value resolve_number(std::string_view text, Builder& builder) {
  const bool negative = text[0] == '-';
  if (negative || text[0] == '+') text.remove_prefix(1);
  if (text.empty() || (text[0] != '.' && !text::is_digit(text[0]))) return {};
  const Value integer = resolve_integer(text, negative, builder);
  // A missing integer may still be a float: 1.5 leaves ".5" unread in resolve_integer() and is
  // then parsed from the start.
  return integer.isMissing() ? resolve_float(text, negative) : integer;
}

/// The missing value for anything that is a text.
Value resolve_plain(std::string_view text, Builder& builder) {
  // The empty text must be caught here, because resolve_number() reads the first character without
  // a check.
  if (is_one_of(text, {"", "~", "null", "Null", "NULL"})) return Value::null();
  if (is_one_of(text, {"true", "True", "TRUE", "yes", "Yes", "YES", "on", "On", "ON"})) {
    return Value::boolean(true);
  }
  if (is_one_of(text, {"false", "False", "FALSE", "no", "No", "NO", "off", "Off", "OFF"})) {
    return Value::boolean(false);
  }
  if (is_one_of(text, {".nan", ".NaN", ".NAN"})) {
    return Value::decimal(std::numeric_limits<double>::quiet_NaN());
  }
  return resolve_number(text, builder);
}

}  // namespace

bool is_typed_by_text(const YamlScalar& scalar) {
  return scalar.plain &&
         is_one_of(scalar.tag, {"", YAML_NULL_TAG, YAML_BOOL_TAG, YAML_INT_TAG, YAML_FLOAT_TAG});
}

Value resolve_scalar(const YamlScalar& scalar, Builder& builder) {
  if (is_typed_by_text(scalar)) {
    const Value value = resolve_plain(scalar.text, builder);
    // With a float tag an integer becomes a double, so !!float 1 gives 1.0.
    if (value.isIntegral() && scalar.tag == YAML_FLOAT_TAG) return Value::decimal(value.asDouble());
    if (!value.isMissing()) return value;
  }
  // Plain text that matches no type ends up here even with a type tag: !!int abc is the string
  // "abc".
  return builder.string(scalar.text);
}

}  // namespace json
