/*
 * Checks the handling of UTF-8 at its edges: malformed sequences, printable output, and lengths,
 * order and positions counted in UTF-16 code units.
 */
#include "text/Utf8.h"

#include <gtest/gtest.h>

#include "text/TextCursor.h"

namespace text {
namespace {

TEST(Utf8, FindsTheFirstMalformedSequence) {
  // The offset is that of the byte that starts the bad sequence, so a sequence cut short after "a"
  // gives 1.
  const std::pair<std::string_view, std::optional<std::size_t>> cases[] = {
      {"", std::nullopt},
      {"plain text, then é € \U0001F600 \uFFFD", std::nullopt},
      {"0123456789\xFF", 10},
      {"é\x80", 2},
      {"a\xC3", 1},
      {"\xC0\x80", 0},          // overlong
      {"\xED\xA0\x80", 0},      // surrogate
      {"\xF4\x90\x80\x80", 0},  // beyond U+10FFFF
  };
  for (const auto& [bytes, offset] : cases) EXPECT_EQ(find_invalid_utf8(bytes), offset) << bytes;
}

TEST(Utf8, WritesControlCharactersAndMalformedBytesAsEscapes) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"", ""},
      {"tab\tand é € \U0001F600 \uFFFD \u00A0 \\n stay",
       "tab\tand é € \U0001F600 \uFFFD \u00A0 \\n stay"},
      {"\r\n", "\\r\\n"},
      {std::string_view("a\0b\x01\x08\x0B\x0C\x1B[2K\x1F", 12),
       "a\\u0000b\\u0001\\u0008\\u000b\\u000c\\u001b[2K\\u001f"},
      {"~\x7F\u0080\u0085\u009B\u009F\u00A0", "~\\u007f\\u0080\\u0085\\u009b\\u009f\u00A0"},
      {"\x9B[2K caf\xE9 \xC3", "\\x9b[2K caf\\xe9 \\xc3"},
      {"\xC2\x9B\xE2\x80", "\\u009b\\xe2\\x80"},
      // an overlong line feed, a surrogate
      {"\xC0\x8A \xED\xA0\x80", "\\xc0\\x8a \\xed\\xa0\\x80"},
  };
  for (const auto& [raw, written] : cases) {
    // Text that is already there must survive, since the function appends.
    std::string out = "kept ";
    append_printable(out, raw);
    EXPECT_EQ(out, "kept " + std::string(written)) << raw;
  }
}

TEST(Utf8, MeasuresAndOrdersByUtf16CodeUnits) {
  // The first three characters take one unit each and the last takes a surrogate pair, so 3 + 2 =
  // 5.
  EXPECT_EQ(utf16_length("aé€\U0001F600"), 5u);
  // U+10000 sorts before U+E000 because its first surrogate, D800, is smaller; an order by bytes
  // would put it last.
  const std::string_view ascending[] = {"",           "a",          "ab",     "é",     "\uD7FF",
                                        "\U00010000", "\U0001F600", "\uE000", "\uFFFD"};
  for (const auto& left : ascending) {
    for (const auto& right : ascending) {
      // The addresses within the array give the expected order of each pair, equal ones included.
      EXPECT_EQ(compare_utf16(left, right) <=> 0, &left <=> &right) << left << " " << right;
    }
  }
}

TEST(TextCursor, CountsEveryKindOfLineBreakOnce) {
  // The leading byte order mark takes no column, and \r\n is one break. The emoji counts as two
  // columns, which puts d at 2.
  const std::string_view text = "\uFEFFa\nb\r\nc\r\U0001F600d";
  TextCursor cursor(text);
  EXPECT_EQ(cursor.advanceTo(text.find('a')), (Position{0, 0}));
  EXPECT_EQ(cursor.advanceTo(text.find('c')), (Position{2, 0}));
  EXPECT_EQ(cursor.advanceTo(text.find('d')), (Position{3, 2}));
}

}  // namespace
}  // namespace text
