/*
 * Recognises URL schemes and converts percent-encoding in both directions, byte by byte, so a
 * multi-byte UTF-8 character becomes several escapes.
 */
#include "text/Url.h"

#include <algorithm>
#include <charconv>

#include "text/Unicode.h"

namespace text {
namespace {

bool is_alphanumeric_or(std::string_view others, char character) {
  return is_letter(character) || is_digit(character) ||
         others.find(character) != std::string_view::npos;
}

}  // namespace

bool starts_with_scheme(std::string_view reference) {
  const auto end = std::ranges::find_if_not(
      reference, [](char character) { return is_alphanumeric_or("+-.", character); });
  // At least two characters are required, so the drive letter in "C:/x" is no scheme. This test
  // comes first, which also keeps front() from being called on an empty view.
  return end - reference.begin() >= 2 && is_letter(reference.front()) && end != reference.end() &&
         *end == ':';
}

std::optional<std::string> percent_decode(std::string_view text, bool plus_is_space) {
  std::string bytes;
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (text[at] != '%') {
      bytes += plus_is_space && text[at] == '+' ? ' ' : text[at];
      continue;
    }
    if (text.size() - at < 3) return std::nullopt;
    const char* digits = &text[at + 1];
    unsigned char byte = 0;
    // Both digits must be consumed: in "%4G" parsing stops after the 4, and the whole text is
    // rejected.
    if (std::from_chars(digits, digits + 2, byte, 16).ptr != digits + 2) return std::nullopt;
    bytes += static_cast<char>(byte);
    at += 2;
  }
  return bytes;
}

std::string percent_encode(std::string_view text) {
  constexpr std::string_view kDigits = "0123456789ABCDEF";
  std::string encoded;
  for (const char character : text) {
    if (is_alphanumeric_or("-._~", character)) {
      encoded += character;
    } else {
      // The masks drop the sign bits that a negative char brings into the shift: byte 0xC3 gives
      // "%C3".
      encoded += {'%', kDigits[character >> 4 & 0xF], kDigits[character & 0xF]};
    }
  }
  return encoded;
}

}  // namespace text
