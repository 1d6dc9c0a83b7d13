#pragma once

#include <compare>
#include <optional>
#include <string_view>

namespace jsonstructure {

/// A number of any size that a string carries: a view into that string.
class Decimal {
 public:
  /// Reads a JSON number without an exponent.
  static std::optional<Decimal> parse(std::string_view text);

  bool isPositive() const { return !negative_ && !isZero(); }
  bool isMultipleOf(const Decimal& divisor) const;

  std::strong_ordering operator<=>(const Decimal& other) const;

 private:
  bool isZero() const { return whole_ == "0" && fraction_.empty(); }

  bool negative_ = false;  // never for zero
  std::string_view whole_;
  std::string_view fraction_;  // without zeros at its end
};

}  // namespace jsonstructure
