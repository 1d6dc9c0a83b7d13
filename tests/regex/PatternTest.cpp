/*
 * Checks how Pattern compiles, searches and matches in its two dialects, and how it fails. The
 * case tables pair a source with a text and say whether a search finds it, so each row pins one
 * difference in syntax or character classes. A source that does not compile throws from the
 * constructor, while a match that costs too much throws LimitError from the search.
 */
#include "regex/Pattern.h"

#include <gtest/gtest.h>

#include "support/Helpers.h"

namespace regex {
namespace {

using support::message_of;
using support::repeat;

struct Case {
  const char* source;
  std::string text;
  bool found;
};

void expect_searches(Dialect dialect, std::initializer_list<Case> cases) {
  for (const auto& [source, text, found] : cases) {
    EXPECT_EQ(Pattern(source, dialect).search(text), found) << source << " in " << text;
  }
}

TEST(Pattern, SearchesAndMatchesWhole) {
  // The first alternative takes just the a of \"ab\", so a whole match has to go back and try the
  // second one.
  const Pattern pattern("a|ab");
  EXPECT_TRUE(pattern.search("cab"));
  EXPECT_FALSE(pattern.matches("cab"));
  EXPECT_TRUE(pattern.matches("ab"));
  // A whole match does not forgive a final newline, although $ does in the usual dialect.
  EXPECT_FALSE(pattern.matches("ab\n"));
  EXPECT_TRUE(Pattern("").matches({}));
  EXPECT_TRUE(Pattern("é", Dialect::Usual, true).matches("É"));
  // The result holds the full match and then one entry per group of the pattern. Groups 2 and 4
  // took no part and stay as empty views, even at the end of the list.
  EXPECT_EQ(Pattern("(b)(x)?(c)(y)?").find("abcd"),
            (std::vector<std::string_view>{"bc", "b", {}, "c", {}}));
  EXPECT_EQ(Pattern("x").find("a"), std::nullopt);
}

TEST(Pattern, ReadsTheUsualDialect) {
  expect_searches(Dialect::Usual, {
                                      {"^a$", "a\n", true},
                                      {"^.$", "\U0001F600", true},
                                      {"a.b", "a\rb", false},
                                      {R"(\d)", "٣", false},
                                      {R"(^\D\W\S+[\D][\W]$)", "٣é€\U0001F600٣é", true},
                                      {R"(^\u00e9\x{e9}\uD83D\uDE00$)", "éé\U0001F600", true},
                                      {R"(^[\w-.]+$)", "a-b.c", true},
                                      {R"(^[]\d-][[:alpha:]\d-.]$)", "]-", true},
                                      {R"(^\Q\u00e9\E$)", "\\u00e9", true},
                                      {"b", "\xFF b", true},
                                  });
}

TEST(Pattern, ReadsEcma262) {
  // Here $ matches only at the very end, \\s includes U+FEFF and U+00A0, and \\v is the vertical
  // tab alone instead of Perl's class of line breaks. An empty class [] matches nothing, [^]
  // matches any character, and the hyphen in [+-\\s] is literal because a class cannot end a
  // range.
  expect_searches(Dialect::Ecma262, {
                                        {"^a$", "a\n", false},
                                        {".", "\r\n\u2028", false},
                                        {"^[.]$", "a", false},
                                        {R"(^\s[\s]$)", "\uFEFF\u00A0", true},
                                        {R"(\S|[\S]|[^\s])", "\u2003\t", false},
                                        {R"(^[\s\S]+$)", "a\n\U0001F600", true},
                                        {R"(^[+-\s]+$)", "+- ", true},
                                        {R"(^\p{Letter}\p{gc=Nd}\p{Script=Greek}$)", "é٣α", true},
                                        {R"(^\u{1F600}\cC$)", "\U0001F600\x03", true},
                                        {R"(^[^\uD800-\uDFFF]$)", "a", true},
                                        {R"(\v)", "\n", false},
                                        {"^[^][[]$", "\n[", true},
                                        {"[]", "]", false},
                                    });
}

TEST(Pattern, SaysWhyItDoesNotCompile) {
  EXPECT_EQ(message_of<errors::InvalidArgumentError>([] { Pattern("(a"); }),
            "Invalid regular expression '(a': missing closing parenthesis");
  // Each source breaks off inside an escape or a class, where a reader could run past the end of
  // the text.
  for (const char* source : {"\\", "[a", "\\p{", "\\u12", "[[:"}) {
    EXPECT_THROW(Pattern{source}, errors::InvalidArgumentError) << source;
  }
}

TEST(Pattern, GivesUpOnRunawayMatchesOnly) {
  const std::string long_text = repeat("a", 1'000'000);
  // A long text alone is no reason to give up: the first class takes all million letters in one
  // pass.
  EXPECT_TRUE(Pattern("^[a-z]+(-[a-z]+)*$").search(long_text));
  // Fifty letters can be split into runs in 2^49 ways, and the final ! makes each of them fail.
  EXPECT_TRUE(message_of<LimitError>([] {
                Pattern("^(a+)+$").search(repeat("a", 50) + '!');
              }).starts_with("Regular expression '^(a+)+$' is too expensive"));
  // One start costs at most about a million steps, but the lookahead scans to the c again from
  // each of a million starts, so the limit has to cover the search as a whole.
  EXPECT_THROW(Pattern("(?=a*c)a[bd]").search(long_text + 'c'), LimitError);
}

}  // namespace
}  // namespace regex
