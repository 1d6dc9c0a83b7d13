/*
 * Checks blanks, trimming and lower-casing on text beyond ASCII and on malformed bytes.
 */
#include "text/Unicode.h"

#include <gtest/gtest.h>

namespace text {
namespace {

TEST(Unicode, BlankMeansBreakingWhiteSpaceOnly) {
  EXPECT_TRUE(is_blank(" \t\n\v\f\r\x1C\x1F\u2003\u2028\u2029\u3000"));
  for (const char* text : {"\u00A0", "\u2007", "\u202F", "\uFEFF", "\x1B", "\xC2\x85", " \xFF"}) {
    EXPECT_FALSE(is_blank(text)) << text;
  }
  EXPECT_EQ(strip_trailing(" é\u2003 \r"), " é");
  // Unlike strip_trailing, trim keeps U+2003 but removes control characters.
  EXPECT_EQ(trim("\x01 a b\u2003\n"), "a b\u2003");
}

TEST(Unicode, LowerCasesByTheFullDefaultMapping) {
  // A sigma that ends a word becomes ς, one that stands alone σ.
  const std::pair<const char*, const char*> cases[] = {
      {"ÄBC-Z@[", "äbc-z@["},
      {"İI", "i\u0307i"},
      {"ΟΔΟΣ. ΣΑΣΑ Σ", "οδος. σασα σ"},
      {"A\xFFZ", "a\xFFz"},
  };
  for (const auto& [text, lower] : cases) EXPECT_EQ(to_lower(text), lower);
}

}  // namespace
}  // namespace text
