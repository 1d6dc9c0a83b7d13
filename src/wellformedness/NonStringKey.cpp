/*
 * Decides whether a key would read as a flag, a null or a number, by consuming the text from the
 * front and asking whether anything is left.
 */
#include "wellformedness/NonStringKey.h"

#include <algorithm>

#include "text/Unicode.h"

namespace vostrela::wellformedness {
namespace {

bool skip_one_of(std::string_view& rest, std::string_view characters) {
  const bool found = !rest.empty() && characters.find(rest.front()) != std::string_view::npos;
  if (found) rest.remove_prefix(1);
  return found;
}

bool skip_digits(std::string_view& rest, bool (*is_digit)(char)) {
  const auto count = std::ranges::find_if_not(rest, is_digit) - rest.begin();
  rest.remove_prefix(static_cast<std::size_t>(count));
  return count != 0;
}

bool is_floating_point(std::string_view rest) {
  skip_one_of(rest, "+-");
  if (rest == "NaN" || rest == "Infinity") return true;

  const bool hexadecimal = rest.starts_with("0x") || rest.starts_with("0X");
  if (hexadecimal) rest.remove_prefix(2);
  const auto is_digit = hexadecimal ? text::is_hex_digit : text::is_digit;
  const bool whole = skip_digits(rest, is_digit);
  const bool fraction = skip_one_of(rest, ".") && skip_digits(rest, is_digit);
  // `1.` passes by its whole part and `.5` by its fraction; a lone `.` has neither.
  if (!whole && !fraction) return false;

  // A hexadecimal number needs its exponent, so `0x1p3` is one and `0x1F` is not. In a decimal it
  // may be left out.
  if (skip_one_of(rest, hexadecimal ? "pP" : "eE")) {
    skip_one_of(rest, "+-");
    if (!skip_digits(rest, text::is_digit)) return false;
  } else if (hexadecimal) {
    return false;
  }
  skip_one_of(rest, "fFdD");
  return rest.empty();
}

}  // namespace

// Blanks are trimmed for numbers only: " 1 " counts and " true " does not.
bool isNonStringKey(std::string_view key) {
  return key == "true" || key == "false" || key == "null" || is_floating_point(text::trim(key));
}

}  // namespace vostrela::wellformedness
