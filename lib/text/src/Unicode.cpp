/*
 * Classifies, strips, lowercases, compares and splits UTF-8 text. Stripping, trimming and the
 * blank test run through drop_leading and drop_trailing, which decode one character at a time and
 * ask a predicate whether it goes. The views returned point into the caller's text, which must
 * outlive them; only to_lower builds a new string.
 */
#include "text/Unicode.h"

#include <utf8proc.h>

#include <algorithm>

#include "text/Utf8.h"

namespace text {
namespace {

constexpr char32_t kCapitalSigma = 0x03A3;
constexpr char32_t kCapitalDottedI = 0x0130;

utf8proc_category_t category(char32_t code) {
  return utf8proc_category(static_cast<utf8proc_int32_t>(code));
}

bool is_cased(char32_t code) {
  const auto kind = category(code);
  return kind == UTF8PROC_CATEGORY_LU || kind == UTF8PROC_CATEGORY_LL ||
         kind == UTF8PROC_CATEGORY_LT;
}

bool is_case_ignorable(char32_t code) {
  switch (category(code)) {
    case UTF8PROC_CATEGORY_MN:
    case UTF8PROC_CATEGORY_ME:
    case UTF8PROC_CATEGORY_CF:
    case UTF8PROC_CATEGORY_LM:
    case UTF8PROC_CATEGORY_SK: return true;
    default: return std::u32string_view(U"'.:\u00B7\u2018\u2019").find(code) != std::string::npos;
  }
}

// Stops at the first character that the predicate keeps. Malformed input cannot stall the loop, as
// first_character gives a bad byte the size 1.
std::string_view drop_leading(std::string_view text, bool (*dropped)(char32_t)) {
  while (!text.empty()) {
    const Character character = first_character(text);
    if (!dropped(character.code)) break;
    text.remove_prefix(character.size);
  }
  return text;
}

std::string_view drop_trailing(std::string_view text, bool (*dropped)(char32_t)) {
  while (!text.empty()) {
    const Character character = last_character(text);
    if (!dropped(character.code)) break;
    text.remove_suffix(character.size);
  }
  return text;
}

// The Final_Sigma condition of Unicode section 3.13.
bool ends_word(std::string_view before, std::string_view after) {
  // Ignorable characters are skipped on both sides, so in "ΑΣ.Β" the full stop does not hide the
  // cased letter after it, and the sigma is not final.
  before = drop_trailing(before, is_case_ignorable);
  after = drop_leading(after, is_case_ignorable);
  return !before.empty() && is_cased(last_character(before).code) &&
         (after.empty() || !is_cased(first_character(after).code));
}

}  // namespace

bool is_white_space(char32_t code) {
  if (code < 0x80) return (code >= 0x09 && code <= 0x0D) || (code >= 0x1C && code <= 0x20);
  // No-break spaces belong to category ZS too, so they have to be ruled out before the category
  // test.
  if (code == 0x00A0 || code == 0x2007 || code == 0x202F) return false;
  const auto kind = category(code);
  return kind == UTF8PROC_CATEGORY_ZS || kind == UTF8PROC_CATEGORY_ZL ||
         kind == UTF8PROC_CATEGORY_ZP;
}

std::string_view strip_leading(std::string_view text) { return drop_leading(text, is_white_space); }

std::string_view strip_trailing(std::string_view text) {
  return drop_trailing(text, is_white_space);
}

bool is_blank(std::string_view text) { return strip_leading(text).empty(); }

std::string_view trim(std::string_view text) {
  // Covers the control characters below the space as well, but not wider spaces such as U+3000,
  // which strip_leading drops.
  const auto is_trimmed = [](char32_t code) { return code <= U' '; };
  return drop_trailing(drop_leading(text, is_trimmed), is_trimmed);
}

std::string to_lower(std::string_view text) {
  std::string lower;
  lower.reserve(text.size());
  for (std::size_t offset = 0; offset < text.size();) {
    const auto [code, size] = first_character(text.substr(offset));
    // Size 1 means ASCII or a malformed byte. The latter has the code U+FFFD, fails the range test
    // and is copied as it stands.
    if (size == 1) {
      lower += code >= U'A' && code <= U'Z' ? static_cast<char>(code - U'A' + U'a') : text[offset];
    } else if (code == kCapitalDottedI) {
      // Two code points result, which the one-to-one mapping of utf8proc_tolower cannot give.
      lower += "i\u0307";
    } else if (code == kCapitalSigma &&
               ends_word(text.substr(0, offset), text.substr(offset + size))) {
      lower += "\u03C2";
    } else {
      append_utf8(lower, utf8proc_tolower(static_cast<utf8proc_int32_t>(code)));
    }
    offset += size;
  }
  return lower;
}

bool equals_ignoring_case(std::string_view left, std::string_view right) {
  return std::ranges::equal(left, right, [](char one, char other) {
    // The two cases of a letter differ in the bit 0x20 alone. The letter test keeps out pairs such
    // as '[' (0x5B) and '{' (0x7B), which differ in the same bit.
    return one == other || (is_letter(one) && (one ^ other) == ('a' ^ 'A'));
  });
}

std::vector<std::string_view> split(std::string_view text, char separator) {
  std::vector<std::string_view> pieces;
  for (auto end = text.find(separator); end != std::string_view::npos; end = text.find(separator)) {
    pieces.push_back(text.substr(0, end));
    text.remove_prefix(end + 1);
  }
  // What follows the last separator is a piece even when empty: "a," gives two pieces, and empty
  // text gives one.
  pieces.push_back(text);
  return pieces;
}

}  // namespace text
