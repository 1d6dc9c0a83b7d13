#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// UTF-8 (RFC 3629), and the UTF-16 measures of UTF-8 text.
namespace text {

inline constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

/// One decoded character. A malformed byte is U+FFFD of size 1, so a walk always advances.
struct Character {
  char32_t code;
  std::size_t size;
};

constexpr bool is_continuation_byte(char byte) {
  return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

/// The UTF-16 code units of the character that starts with `byte`; 0 inside a character.
constexpr int utf16_units(char byte) {
  if (is_continuation_byte(byte)) return 0;
  return static_cast<unsigned char>(byte) >= 0xF0 ? 2 : 1;
}

constexpr std::string_view without_byte_order_mark(std::string_view text) {
  return text.starts_with(kByteOrderMark) ? text.substr(kByteOrderMark.size()) : text;
}

/// The first and the last character of a text that is not empty.
Character first_character(std::string_view text);
Character last_character(std::string_view text);

/// The offset of the first byte beyond ASCII at or after `offset`, or the size of the text.
std::size_t skip_ascii(std::string_view text, std::size_t offset);

/// The offset of the first malformed sequence; overlong forms and surrogates are malformed.
std::optional<std::size_t> find_invalid_utf8(std::string_view text);

/// The text with U+FFFD in place of each malformed byte.
std::string to_valid_utf8(std::string_view bytes);

/// Appends the text with each control character but the tab (U+0000..U+001F, U+007F..U+009F)
/// written as `\n`, `\r` or `\u001b`, and each malformed byte as `\xe9`: outside text can then
/// neither break a line nor steer a terminal. All other text is appended byte for byte.
void append_printable(std::string& out, std::string_view text);

/// The whole characters in the first `max_size` bytes, and "..." when that is not all.
std::string abbreviate(std::string_view text, std::size_t max_size);

void append_utf8(std::string& text, char32_t code);

std::size_t count_characters(std::string_view text);
std::size_t utf16_length(std::string_view text);

/// Negative, zero or positive, as the texts compare by UTF-16 code units.
int compare_utf16(std::string_view left, std::string_view right);

}  // namespace text
