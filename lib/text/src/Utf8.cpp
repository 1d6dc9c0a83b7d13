/*
 * Decodes, checks, repairs, escapes, measures and orders UTF-8 text. Most of it rests on
 * first_character, which reports a bad byte as U+FFFD with size 1. A real U+FFFD takes three
 * bytes, so size 1 on a byte from 0x80 up marks malformed input, and find_invalid_utf8 and
 * append_printable rely on that sign. to_valid_utf8 in turn repairs what find_invalid_utf8 finds.
 */
#include "text/Utf8.h"

#include <utf8proc.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace text {
namespace {

constexpr Character kMalformed{0xFFFD, 1};
constexpr std::size_t kLongestSequence = 4;

// U+E000..U+FFFF (lead bytes EE and EF) sort after the surrogate pairs (F0..F4) in UTF-16.
int utf16_rank(char byte) {
  const int value = static_cast<unsigned char>(byte);
  return value == 0xEE || value == 0xEF ? value + 0x100 : value;
}

constexpr std::string_view kHexDigits = "0123456789abcdef";

bool is_control(char32_t code) {
  return (code < 0x20 && code != '\t') || (code >= 0x7F && code <= 0x9F);
}

// Writes exactly two hex digits, so the code must be below 0x100.
void append_escape(std::string& out, std::string_view prefix, char32_t code) {
  out.append(prefix).append({kHexDigits[code >> 4 & 0xF], kHexDigits[code & 0xF]});
}

}  // namespace

Character first_character(std::string_view text) {
  utf8proc_int32_t code = 0;
  const auto size = utf8proc_iterate(reinterpret_cast<const utf8proc_uint8_t*>(text.data()),
                                     static_cast<utf8proc_ssize_t>(text.size()), &code);
  if (size <= 0) return kMalformed;
  return {static_cast<char32_t>(code), static_cast<std::size_t>(size)};
}

// Steps back over at most three continuation bytes, then decodes forward. If the character found
// does not reach exactly to the end, the last byte is malformed: "a" followed by 0x80 decodes with
// size 1, not 2. The text must not be empty.
Character last_character(std::string_view text) {
  const std::size_t longest = std::min(text.size(), kLongestSequence);
  std::size_t size = 1;
  while (size < longest && is_continuation_byte(text[text.size() - size])) ++size;
  const Character character = first_character(text.substr(text.size() - size));
  return character.size == size ? character : kMalformed;
}

std::size_t skip_ascii(std::string_view text, std::size_t offset) {
  for (std::uint64_t word; offset + sizeof word <= text.size(); offset += sizeof word) {
    // memcpy is used because the text need not be aligned. The mask shows that some byte has its
    // high bit set, and the loop below finds which one.
    std::memcpy(&word, text.data() + offset, sizeof word);
    if ((word & 0x8080808080808080) != 0) break;
  }
  while (offset < text.size() && static_cast<unsigned char>(text[offset]) < 0x80) ++offset;
  return offset;
}

std::optional<std::size_t> find_invalid_utf8(std::string_view text) {
  for (std::size_t offset = skip_ascii(text, 0); offset < text.size();) {
    const std::size_t size = first_character(text.substr(offset)).size;
    // skip_ascii has stopped at a byte of 0x80 or more, so no ASCII character can give this size.
    if (size == 1) return offset;
    offset = skip_ascii(text, offset + size);
  }
  return std::nullopt;
}

std::string to_valid_utf8(std::string_view bytes) {
  std::string text;
  while (const auto offset = find_invalid_utf8(bytes)) {
    // Each bad byte gets its own U+FFFD, so a cut-off sequence E2 82 becomes two of them.
    append_utf8(text.append(bytes.substr(0, *offset)), kMalformed.code);
    bytes.remove_prefix(*offset + 1);
  }
  return text += bytes;
}

void append_printable(std::string& out, std::string_view text) {
  // Where the text not yet copied begins. A printable run is appended in one piece, when an escape
  // interrupts it or at the end.
  std::size_t kept = 0;
  for (std::size_t offset = 0; offset < text.size();) {
    const auto byte = static_cast<unsigned char>(text[offset]);
    const Character character =
        byte < 0x80 ? Character{byte, 1} : first_character(text.substr(offset));
    const bool malformed = byte >= 0x80 && character.size == 1;
    if (malformed || is_control(character.code)) {
      out.append(text.substr(kept, offset - kept));
      if (malformed) {
        append_escape(out, "\\x", byte);
      } else if (character.code == '\n') {
        out += "\\n";
      } else if (character.code == '\r') {
        out += "\\r";
      } else {
        append_escape(out, "\\u00", character.code);
      }
      kept = offset + character.size;
    }
    offset += character.size;
  }
  out.append(text.substr(kept));
}

std::string abbreviate(std::string_view text, std::size_t max_size) {
  // The limit counts bytes and leaves out the dots. The cut moves back to the start of a
  // character: in "éa" a limit of 1 falls inside the first one, so only "..." is left.
  if (text.size() <= max_size) return std::string(text);
  while (max_size > 0 && is_continuation_byte(text[max_size])) --max_size;
  return std::string(text.substr(0, max_size)) + "...";
}

void append_utf8(std::string& text, char32_t code) {
  utf8proc_uint8_t bytes[kLongestSequence];
  const auto size = utf8proc_encode_char(static_cast<utf8proc_int32_t>(code), bytes);
  text.append(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(size));
}

std::size_t count_characters(std::string_view text) {
  return text.size() - std::ranges::count_if(text, is_continuation_byte);
}

std::size_t utf16_length(std::string_view text) {
  std::size_t length = 0;
  for (const char byte : text) length += utf16_units(byte);
  return length;
}

int compare_utf16(std::string_view left, std::string_view right) {
  const auto [in_left, in_right] = std::ranges::mismatch(left, right);
  if (in_left == left.end()) return in_right == right.end() ? 0 : -1;
  if (in_right == right.end()) return 1;
  // The first differing byte decides. U+FF5E begins with EF and ranks 0x1EF, above the 0xF0 of
  // U+1F600, just as FF5E sorts above D83D in UTF-16.
  return utf16_rank(*in_left) - utf16_rank(*in_right);
}

}  // namespace text
