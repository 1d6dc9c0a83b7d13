/*
 * Maps the names of string formats and binary encodings to functions that accept or refuse a text,
 * each with the error code that belongs to it. Lookups go through two constant tables, whose
 * entries point at checks defined here or at those for addresses and times. Checks that need a
 * choice of letters are bound to it at compile time.
 */
#include "values/Formats.h"

#include <algorithm>
#include <span>

#include "regex/Pattern.h"
#include "text/Base64.h"
#include "text/Unicode.h"
#include "values/Addresses.h"
#include "values/Reader.h"
#include "values/Times.h"

namespace jsonstructure {
namespace {

using enum Letters;

// Fixes the second argument, so that a check with two parameters fits the plain function pointer
// in Format.
template <auto Accepts, Letters kLetters>
bool with_letters(std::string_view text) {
  return Accepts(text, kLetters);
}

bool is_plain_pointer(std::string_view text) {
  for (std::size_t at = text.find('~'); at != text.npos; at = text.find('~', at + 1)) {
    // A "~" at the very end yields a piece of one character, which matches neither escape and is
    // refused.
    const std::string_view escape = text.substr(at, 2);
    if (escape != "~0" && escape != "~1") return false;
  }
  return text.empty() || text.starts_with('/');
}

bool is_relative_pointer(std::string_view text) {
  Reader reader(text);
  // The digits must be taken before rest() is read. "0#", "1/a" and a bare "2" pass, the last
  // because an empty pointer is valid; "01/a" does not.
  return is_canonical(reader.takeDigits()) &&
         (reader.rest() == "#" || is_plain_pointer(reader.rest()));
}

bool is_regex(std::string_view text) {
  try {
    // Building the pattern is the whole test. An exception of another type is not an answer about
    // the syntax and goes on to the caller.
    const regex::Pattern pattern(text, regex::Dialect::Ecma262);
    return true;
  } catch (const errors::InvalidArgumentError&) {
    return false;
  }
}

template <text::Base64 kForm>
bool is_base64(std::string_view text) {
  return text::base64_decode(text, kForm).has_value();
}

bool is_base16(std::string_view text) {
  return text.size() % 2 == 0 && std::ranges::all_of(text, text::is_hex_digit);
}

bool is_base32_in(std::string_view alphabet, std::string_view text) {
  // Only "=" at the end is stripped. One in the middle stays among the digits and fails the
  // alphabet test.
  const std::string_view digits = text.substr(0, text.find_last_not_of('=') + 1);
  const std::size_t padding = text.size() - digits.size();
  // Eight digits carry five bytes. Groups of 1, 2, 3 or 4 bytes take 2, 4, 5 or 7 digits, which
  // leaves 6, 4, 3 or 1 for padding; 2, 5 or 7 would stop within a byte. Empty text passes.
  const bool ends_with_a_byte = padding <= 6 && padding != 2 && padding != 5;
  return text.size() % 8 == 0 && ends_with_a_byte &&
         digits.find_first_not_of(alphabet) == digits.npos;
}

bool is_base32(std::string_view text) {
  return is_base32_in("ABCDEFGHIJKLMNOPQRSTUVWXYZ234567", text);
}

bool is_base32_hex(std::string_view text) {
  return is_base32_in("0123456789ABCDEFGHIJKLMNOPQRSTUV", text);
}

// The "idn-" and "iri" entries reuse the checks and codes of their ASCII counterparts and differ
// only in the letters they admit.
constexpr Format kFormats[] = {
    {"date", is_date, "INSTANCE_FORMAT_DATE_INVALID"},
    {"date-time", is_date_time, "INSTANCE_FORMAT_DATETIME_INVALID"},
    {"email", with_letters<is_email, Ascii>, "INSTANCE_FORMAT_EMAIL_INVALID"},
    {"hostname", with_letters<is_hostname, Ascii>, "INSTANCE_FORMAT_HOSTNAME_INVALID"},
    {"idn-email", with_letters<is_email, International>, "INSTANCE_FORMAT_EMAIL_INVALID"},
    {"idn-hostname", with_letters<is_hostname, International>, "INSTANCE_FORMAT_HOSTNAME_INVALID"},
    {"ipv4", is_ipv4, "INSTANCE_FORMAT_IPV4_INVALID"},
    {"ipv6", is_ipv6, "INSTANCE_FORMAT_IPV6_INVALID"},
    {"iri", with_letters<is_uri, International>, "INSTANCE_FORMAT_URI_INVALID"},
    {"iri-reference", with_letters<is_uri_reference, International>,
     "INSTANCE_FORMAT_URI_REFERENCE_INVALID"},
    {"regex", is_regex, "INSTANCE_PATTERN_INVALID"},
    {"relative-json-pointer", is_relative_pointer, "INSTANCE_JSONPOINTER_FORMAT_INVALID"},
    {"time", is_time, "INSTANCE_FORMAT_TIME_INVALID"},
    {"uri", with_letters<is_uri, Ascii>, "INSTANCE_FORMAT_URI_INVALID"},
    {"uri-reference", with_letters<is_uri_reference, Ascii>,
     "INSTANCE_FORMAT_URI_REFERENCE_INVALID"},
    {"uri-template", is_uri_template, "INSTANCE_FORMAT_URI_REFERENCE_INVALID"},
    {"uuid", is_uuid, "INSTANCE_FORMAT_UUID_INVALID"},
};

constexpr std::string_view kEncodingInvalid = "INSTANCE_BINARY_ENCODING_INVALID";

// RFC 4648.
constexpr Format kEncodings[] = {
    {"base64", is_base64<text::Base64::Standard>, kEncodingInvalid},
    {"base64url", is_base64<text::Base64::Url>, kEncodingInvalid},
    {"base16", is_base16, kEncodingInvalid},
    {"base32", is_base32, kEncodingInvalid},
    {"base32hex", is_base32_hex, kEncodingInvalid},
};

const Format* find_in(std::span<const Format> formats, std::string_view name) {
  const auto found = std::ranges::find(formats, name, &Format::name);
  // Turns the span's iterator into a plain pointer. It stays valid for the whole run, as both
  // tables are static.
  return found != formats.end() ? &*found : nullptr;
}

}  // namespace

const Format* find_format(std::string_view name) { return find_in(kFormats, name); }
const Format* find_encoding(std::string_view name) { return find_in(kEncodings, name); }

bool is_uuid(std::string_view text) {
  constexpr std::string_view kLayout = "xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx";
  // equal also compares the lengths, so a text that is too short or too long fails.
  return std::ranges::equal(text, kLayout, [](char character, char place) {
    return place == '-' ? character == '-' : text::is_hex_digit(character);
  });
}

bool is_json_pointer(std::string_view text) {
  // Drops one leading "#", so "#/a" is judged as "/a", and "#" alone as the empty pointer.
  return is_plain_pointer(text.substr(text.starts_with('#') ? 1 : 0));
}

bool is_identifier(std::string_view text) {
  const auto is_word_character = [](char character) {
    return text::is_letter(character) || text::is_digit(character) || character == '_';
  };
  // The test for emptiness must come before front().
  return !text.empty() && !text::is_digit(text.front()) &&
         std::ranges::all_of(text, is_word_character);
}

}  // namespace jsonstructure
