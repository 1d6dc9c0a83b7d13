#include "text/Utf8.h"

#include <gtest/gtest.h>

#include "text/TextCursor.h"

namespace text {
namespace {

TEST(Utf8, FindsTheFirstMalformedSequence) {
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

TEST(Utf8, MeasuresAndOrdersByUtf16CodeUnits) {
  EXPECT_EQ(utf16_length("aé€\U0001F600"), 5u);
  const std::string_view ascending[] = {"",           "a",          "ab",     "é",     "\uD7FF",
                                        "\U00010000", "\U0001F600", "\uE000", "\uFFFD"};
  for (const auto& left : ascending) {
    for (const auto& right : ascending) {
      EXPECT_EQ(compare_utf16(left, right) <=> 0, &left <=> &right) << left << " " << right;
    }
  }
}

TEST(TextCursor, CountsEveryKindOfLineBreakOnce) {
  const std::string_view text = "\uFEFFa\nb\r\nc\r\U0001F600d";
  TextCursor cursor(text);
  EXPECT_EQ(cursor.advanceTo(text.find('a')), (Position{0, 0}));
  EXPECT_EQ(cursor.advanceTo(text.find('c')), (Position{2, 0}));
  EXPECT_EQ(cursor.advanceTo(text.find('d')), (Position{3, 2}));
}

}  // namespace
}  // namespace text
