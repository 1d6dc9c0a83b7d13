/*
 * Consumes a query from left to right by shrinking rest_, which stays a suffix of text_. The
 * distance between the starts of the two is the position that fail reports, so an error points
 * just past what was consumed. Names, words, numbers and regexes come back as views into the query
 * text, which must outlive them, while strings are decoded into a copy.
 */
#include "Scanner.h"

#include <charconv>

#include "Program.h"
#include "jsonpath/Errors.h"
#include "text/Utf8.h"

namespace jsonpath {
namespace {

constexpr std::string_view kBlanks = " \t\n\r";
constexpr std::string_view kDigits = "0123456789";

// The shift drops the ten payload bits: 0xD83D >> 10 is 0x36, as for all of D800 to DBFF.
bool is_high_surrogate(char32_t unit) { return unit >> 10 == 0x36; }
bool is_low_surrogate(char32_t unit) { return unit >> 10 == 0x37; }

}  // namespace

bool Scanner::atOneOf(std::string_view characters) const {
  return !atEnd() && characters.find(rest_.front()) != std::string_view::npos;
}

void Scanner::skipBlanks() { advance(rest_.find_first_not_of(kBlanks)); }

bool Scanner::skipBlanksBefore(std::string_view characters) {
  const std::string_view before = rest_;
  skipBlanks();
  if (atOneOf(characters)) return true;
  rest_ = before;
  return false;
}

bool Scanner::take(std::string_view token) {
  if (!rest_.starts_with(token)) return false;
  advance(token.size());
  return true;
}

bool Scanner::takeOperator(std::string_view token) {
  skipBlanks();
  // On a mismatch the blanks stay skipped, unlike in skipBlanksBefore.
  if (!take(token)) return false;
  skipBlanks();
  return true;
}

void Scanner::expect(std::string_view token) {
  if (!take(token)) fail("expected '" + std::string(token) + "'");
}

std::string_view Scanner::readName(bool in_filter) {
  const std::string_view name =
      rest_.substr(0, rest_.find_first_of(in_filter ? ".[](), \t\n\r=!<>&|" : ".["));
  // Outside a filter blanks do not end a name, so a leading one needs its own test. After it the
  // search below must find a character: "a b .c" yields "a b".
  if (name.empty() || atOneOf(kBlanks)) fail("expected a name");
  // Blanks may stand between segments.
  return advance(name.find_last_not_of(kBlanks) + 1);
}

std::string_view Scanner::readWord() {
  return advance(rest_.find_first_not_of("abcdefghijklmnopqrstuvwxyz_0123456789"));
}

std::optional<std::int64_t> Scanner::readInteger() {
  constexpr std::int64_t kLargest = (std::int64_t{1} << 53) - 1;
  if (!atOneOf("-") && !atOneOf(kDigits)) return std::nullopt;
  // Refused here because readWholePart accepts a lone 0 after the sign.
  if (rest_.starts_with("-0")) fail("expected an integer");
  const char* start = rest_.data();
  readWholePart();
  std::int64_t value = 0;
  const bool fits = std::from_chars(start, rest_.data(), value).ec == std::errc();
  if (!fits || value > kLargest || value < -kLargest) fail("the integer is out of range");
  return value;
}

std::string_view Scanner::readNumber() {
  const char* start = rest_.data();
  readWholePart();
  if (take(".")) readDigits();
  if (take("e") || take("E")) {
    if (atOneOf("+-")) advance(1);
    readDigits();
  }
  return {start, rest_.data()};
}

std::string Scanner::readString() {
  // Whatever character comes first also serves as the closing quote, so the caller must have seen
  // a quote.
  const std::string_view quote = advance(1);
  std::string decoded;
  while (!take(quote)) {
    if (atEnd()) fail("the string is not closed");
    // Without the cast, bytes from 0x80 up would be negative where char is signed and pass for
    // control characters.
    if (static_cast<unsigned char>(rest_.front()) < 0x20) fail("unescaped control character");
    if (take("\\")) {
      readEscape(quote.front(), decoded);
    } else {
      decoded += advance(1);
    }
  }
  return decoded;
}

std::string_view Scanner::readRegex() {
  expect("/");
  std::size_t size = 0;
  // A slash inside brackets does not end the source: "[/]/" gives "[/]". A backslash at the very
  // end moves size past the text; advance clamps it, and the missing slash is then reported.
  for (bool in_class = false; size < rest_.size() && (in_class || rest_[size] != '/'); ++size) {
    switch (rest_[size]) {
      case '\\': ++size; break;
      case '[': in_class = true; break;
      case ']': in_class = false; break;
    }
  }
  const std::string_view source = advance(size);
  expect("/");
  return source;
}

void Scanner::fail(std::string_view problem) const {
  const std::size_t column = text::count_characters({text_.data(), rest_.data()}) + 1;
  throw SyntaxError("Invalid " + describe_query(text_) + ": " + std::string(problem) +
                    " at character " + std::to_string(column));
}

std::string_view Scanner::advance(std::size_t size) {
  // substr clamps the size, so the npos of a search that found nothing takes all that is left.
  const std::string_view taken = rest_.substr(0, size);
  rest_.remove_prefix(taken.size());
  return taken;
}

std::string_view Scanner::readDigits() {
  if (!atOneOf(kDigits)) fail("expected a digit");
  return advance(rest_.find_first_not_of(kDigits));
}

void Scanner::readWholePart() {
  take("-");
  const std::string_view digits = readDigits();
  if (digits.size() > 1 && digits.front() == '0') fail("leading zero");
}

void Scanner::readEscape(char quote, std::string& decoded) {
  constexpr std::string_view kLetters = "bfnrt/\\";
  constexpr std::string_view kMeanings = "\b\f\n\r\t/\\";
  if (take("u")) {
    text::append_utf8(decoded, readCodePoint());
  } else if (atOneOf(kLetters)) {
    decoded += kMeanings[kLetters.find(advance(1))];
  } else if (rest_.starts_with(quote)) {
    decoded += advance(1);
  } else {
    fail("unknown escape");
  }
}

char32_t Scanner::readCodePoint() {
  const char32_t first = readCodeUnit();
  if (is_low_surrogate(first)) fail("unpaired surrogate");
  if (!is_high_surrogate(first)) return first;
  expect("\\u");
  const char32_t second = readCodeUnit();
  if (!is_low_surrogate(second)) fail("unpaired surrogate");
  // The pair D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
  return 0x10000 + ((first & 0x3FF) << 10) + (second & 0x3FF);
}

char32_t Scanner::readCodeUnit() {
  const std::string_view digits = advance(4);
  std::uint32_t unit = 0;
  // advance has already run, so rest_ starts where the digits end. A character that is not
  // hexadecimal, or the end of the query, leaves fewer than four parsed.
  const char* end = std::from_chars(digits.data(), rest_.data(), unit, 16).ptr;
  if (end - digits.data() != 4) fail("expected four hexadecimal digits");
  return unit;
}

}  // namespace jsonpath
