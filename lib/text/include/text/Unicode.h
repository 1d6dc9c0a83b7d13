#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Locale-independent classification, trimming and case mapping of UTF-8 text.
namespace text {

constexpr bool is_digit(char character) { return character >= '0' && character <= '9'; }

/// Neither a blank nor a control character.
constexpr bool is_visible_ascii(char character) { return character > ' ' && character <= '~'; }

/// ASCII letters only.
constexpr bool is_letter(char character) {
  return (character >= 'a' && character <= 'z') || (character >= 'A' && character <= 'Z');
}

constexpr bool is_hex_digit(char character) {
  return is_digit(character) || (character >= 'a' && character <= 'f') ||
         (character >= 'A' && character <= 'F');
}

/// U+0009..U+000D, U+001C..U+001F and the Unicode separators other than the no-break spaces.
bool is_white_space(char32_t code);

std::string_view strip_leading(std::string_view text);
std::string_view strip_trailing(std::string_view text);

/// True when the text is empty or only white space.
bool is_blank(std::string_view text);

/// Removes the characters up to U+0020 (the space and the control characters) from both ends.
std::string_view trim(std::string_view text);

/// The Unicode default lower-case mapping. Malformed bytes pass through.
std::string to_lower(std::string_view text);

/// Ignores the case of ASCII letters only, as protocols and markup do.
bool equals_ignoring_case(std::string_view left, std::string_view right);

/// The texts of a range with the separator between them.
std::string join(const auto& pieces, std::string_view separator) {
  std::string joined;
  std::string_view before;
  for (const auto& piece : pieces) joined.append(std::exchange(before, separator)).append(piece);
  return joined;
}

/// The pieces between the separators, empty ones included.
std::vector<std::string_view> split(std::string_view text, char separator);

}  // namespace text
