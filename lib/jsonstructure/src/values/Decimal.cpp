/*
 * Compares decimals and tests them for multiples at any length, working from digits that still lie
 * in the parsed text. Both operations rely on the form that parse sets up: no needless zeros at
 * either end and no negative zero.
 */
#include "values/Decimal.h"

#include <algorithm>
#include <string>
#include <tuple>

#include "json/Builder.h"
#include "json/Compare.h"
#include "values/Reader.h"

namespace jsonstructure {

std::optional<Decimal> Decimal::parse(std::string_view text) {
  Reader reader(text);
  Decimal number;
  const bool has_sign = reader.take('-');
  number.whole_ = reader.takeDigits();
  if (reader.take('.')) {
    const std::string_view digits = reader.takeDigits();
    if (digits.empty()) return std::nullopt;
    // "1.500" keeps "5". For zeros alone, npos + 1 wraps to 0 and leaves the fraction empty.
    number.fraction_ = digits.substr(0, digits.find_last_not_of('0') + 1);
  }
  if (!is_canonical(number.whole_) || !reader.atEnd()) return std::nullopt;
  number.negative_ = has_sign && !number.isZero();
  return number;
}

bool Decimal::isMultipleOf(const Decimal& divisor) const {
  // Since end zeros are gone, more decimals than the divisor has rule out a multiple, as with 0.25
  // and 0.1.
  if (fraction_.size() > divisor.fraction_.size()) return false;
  json::Builder builder;
  const auto scaled = [&](const Decimal& number) {
    // Scales both to integers: 1.5 and 0.25 become 150 and 25.
    std::string digits = std::string(number.whole_).append(number.fraction_);
    digits.append(divisor.fraction_.size() - number.fraction_.size(), '0');
    // Strips leading zeros but keeps the last digit, so "000" becomes "0".
    return builder.integer(
        digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size() - 1)));
  };
  return json::is_multiple_of(scaled(*this), scaled(divisor));
}

std::strong_ordering Decimal::operator<=>(const Decimal& other) const {
  if (negative_ != other.negative_) return other.negative_ <=> negative_;
  const auto magnitude = [](const Decimal& number) {
    // Without leading zeros the longer whole part is larger, and equal lengths compare as text.
    // Fractions do so at once: "25" is below "3".
    return std::tuple(number.whole_.size(), number.whole_, number.fraction_);
  };
  return negative_ ? magnitude(other) <=> magnitude(*this) : magnitude(*this) <=> magnitude(other);
}

}  // namespace jsonstructure
