/*
 * Converts the options and values of rule functions to texts and integers. narrow serves both
 * integer widths and treats numbers in two ways: integers that are too large wrap, through
 * low_bits, while decimals are held at the limits.
 */
#include "ruleset/functions/Arguments.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <vector>

#include "text/Unicode.h"

namespace vostrela::ruleset::functions {
namespace {

// Gives the integer modulo 2^64. One that is not of Kind::Integer is rebuilt from its digits in
// unsigned arithmetic, which wraps by definition: 18446744073709551617 gives 1.
std::uint64_t low_bits(json::Value integer) {
  if (integer.kind() == json::Kind::Integer) return integer.asInteger();
  const std::string digits = integer.text();
  std::uint64_t bits = 0;
  for (const char digit : digits) {
    if (digit != '-') bits = bits * 10 + (digit - '0');
  }
  return digits.starts_with('-') ? -bits : bits;
}

// For 32 bits, 4294967297 gives 1 but 4294967297.5 gives 2147483647.
template <class Integer>
Integer narrow(json::Value number) {
  using Limits = std::numeric_limits<Integer>;
  if (number.isIntegral()) return static_cast<Integer>(low_bits(number));
  const double decimal = number.asDouble();
  // NaN would pass both limit tests below, and casting it is undefined.
  if (std::isnan(decimal)) return 0;
  if (decimal <= static_cast<double>(Limits::min())) return Limits::min();
  // The limits come before the cast because casting a double out of range is undefined. The
  // largest 64-bit integer rounds up to 2^63 as a double, so the test must include equality.
  if (decimal >= static_cast<double>(Limits::max())) return Limits::max();
  return static_cast<Integer>(decimal);
}

std::optional<std::int32_t> parse_int32(std::string_view digits) {
  // from_chars takes a minus but no plus, so one plus is removed. "+-5" keeps its plus and is
  // refused; otherwise it would read as -5.
  if (digits.starts_with('+') && !digits.starts_with("+-")) digits.remove_prefix(1);
  const char* end = digits.data() + digits.size();
  std::int32_t value = 0;
  const auto result = std::from_chars(digits.data(), end, value);
  // The whole text must be used up and fit: "12px", "2147483648" and an empty text give nothing.
  if (result.ec != std::errc() || result.ptr != end) return std::nullopt;
  return value;
}

}  // namespace

std::string option_text(json::Value option) {
  if (!option.isArray() && !option.isObject()) return option.text();
  std::vector<std::string> items;
  for (const json::Value element : option.elements()) items.push_back(option_text(element));
  for (const auto& [name, value] : option.members()) {
    items.push_back(std::string(name) + '=' + option_text(value));
  }
  const std::string_view brackets = option.isArray() ? "[]" : "{}";
  return brackets.front() + text::join(items, ", ") + brackets.back();
}

std::optional<std::string> string_option(json::Value options, std::string_view key) {
  const json::Value option = options[key];
  if (option.isMissing()) return std::nullopt;
  return option_text(option);
}

std::optional<std::int32_t> int_option(json::Value options, std::string_view key) {
  const json::Value option = options[key];
  if (option.isNumber()) return narrow<std::int32_t>(option);
  return parse_int32(option.asString());
}

std::int64_t to_int64(json::Value number) { return narrow<std::int64_t>(number); }

}  // namespace vostrela::ruleset::functions
