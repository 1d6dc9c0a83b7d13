/*
 * Reads a number and an optional unit into a count of bytes, refusing what is negative, too large
 * or not whole.
 */
#include "tembra/engine/util/BinarySize.h"

#include <charconv>
#include <cmath>
#include <utility>

#include "text/Unicode.h"

namespace tembra::engine {
namespace {

constexpr std::pair<std::string_view, double> kUnits[] = {
    {"", 1},     {"B", 1},         {"KB", 1e3},      {"MB", 1e6},
    {"GB", 1e9}, {"KiB", 1 << 10}, {"MiB", 1 << 20}, {"GiB", 1 << 30},
};

// Below the largest int64, about 9.22e18, so the cast in parse cannot overflow.
constexpr double kLargest = 1e18;

}  // namespace

std::int64_t BinarySize::parse(std::string_view text) {
  text = text::trim(text);
  const char* end = text.data() + text.size();
  double number = 0;
  // The fixed format takes no exponent: in "1e3" it stops at the e, and "e3" is no unit.
  const auto [rest, error] = std::from_chars(text.data(), end, number, std::chars_format::fixed);
  for (const auto& [unit, factor] : kUnits) {
    const double bytes = number * factor;
    // Also turns away inf and nan, which from_chars accepts.
    const bool is_sound = error == std::errc() && bytes >= 0 && bytes <= kLargest;
    if (is_sound && text::equals_ignoring_case(text::trim({rest, end}), unit)) {
      // 1.5MiB is 1.5 * 1048576 = 1572864 and passes; 1.5 without a unit is no whole number of
      // bytes and fails.
      if (bytes != std::floor(bytes)) {
        throw errors::InvalidArgumentError("Invalid size: '" + std::string(text) +
                                           "'; a size is a whole number of bytes");
      }
      return static_cast<std::int64_t>(bytes);
    }
  }
  throw errors::InvalidArgumentError("Invalid size: '" + std::string(text) +
                                     "'; write it like 512KiB or 10MB");
}

std::int64_t BinarySize::parseOrDefault(const std::optional<std::string>& text) {
  return text && !text::is_blank(*text) ? parse(*text) : kDefault;
}

}  // namespace tembra::engine
