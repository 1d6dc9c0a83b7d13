/*
 * Converts between doubles and literals with from_chars and to_chars; strtod steps in for literals
 * out of range.
 */
#include "Numbers.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace json {

double parse_double(std::string_view literal) {
  double value = 0;
  // For a valid literal the only possible error is a value out of range.
  if (std::from_chars(literal.data(), literal.data() + literal.size(), value).ec == std::errc()) {
    return value;
  }
  // from_chars does not say which way a literal is out of range.
  return std::strtod(std::string(literal).c_str(), nullptr);
}

std::string format_double(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";

  const double magnitude = std::fabs(value);
  const bool plain = magnitude == 0 || (magnitude >= 1e-3 && magnitude < 1e7);
  char buffer[32];
  const auto format = plain ? std::chars_format::fixed : std::chars_format::scientific;
  const std::string_view written(buffer,
                                 std::to_chars(buffer, buffer + sizeof buffer, value, format).ptr);

  const std::size_t exponent = written.find('e');
  // 1e7 is written as "1e+07": the part before the "e" becomes "1.0", and stoi turns "+07" into 7,
  // which gives "1.0E7". Plain numbers have no "e" and are taken whole.
  std::string result(written.substr(0, exponent));
  if (result.find('.') == std::string::npos) result += ".0";
  if (!plain) {
    result += 'E';
    result += std::to_string(std::stoi(std::string(written.substr(exponent + 1))));
  }
  return result;
}

}  // namespace json
