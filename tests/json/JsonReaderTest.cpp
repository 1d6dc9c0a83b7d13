/*
 * Checks the JSON readers by writing each parsed tree back as compact JSON and comparing the text,
 * or by expecting a certain error type. The plain reader stops after the first value, while the
 * one that keeps literals requires the whole text to be a single value. Numbers, strings and
 * nesting are tested at the edges where the reader has to change its method.
 */
#include "ReaderChecks.h"
#include "support/Helpers.h"

namespace json {
namespace {

using namespace std::string_literals;
using support::nested;
using support::repeat;

Tree read(const std::string& text) { return read_json(text); }

TEST(JsonReader, ReadsTheFirstValue) {
  expect_trees(read, {
                         {" \n", "missing"},
                         {"\uFEFF {\"a\" : [ true , null ] }", R"({"a":[true,null]})"},
                         {"[1] trailing } text", "[1]"},
                         {"\"a\" \"the second value\"", "\"a\""},
                         {R"({"a": 1, "b": 2, "\u0061": 3})", R"({"a":3,"b":2})"},
                         {R"(["\ud83d\ude00", ""])", "[\"\U0001F600\",\"\"]"},
                     });
}

TEST(JsonReader, KeepsIntegersExactAndReadsEveryNumber) {
  const std::string huge = repeat("1234567890", 100);
  // Numbers beyond the range of a double become infinite, which the writer shows as strings; those
  // too small become 0.0.
  expect_trees(read, {
                         {"[0,-0,1.0,-2.5e3,1E+2,1e-2]", "[0,0,1.0,-2500.0,100.0,0.01]"},
                         {"[1e999,-1e99999999999,1e-999]", R"(["Infinity","-Infinity",0.0])"},
                         {huge, huge},
                     });
  const Tree tree = read("[9223372036854775807, -9223372036854775808, 9223372036854775808]");
  const auto numbers = tree.root().elements();
  EXPECT_EQ(numbers[0], Value::integer(INT64_MAX));
  EXPECT_EQ(numbers[1], Value::integer(INT64_MIN));
  // This is 2^63, one more than INT64_MAX, and so the first positive integer that needs the big
  // kind.
  EXPECT_EQ(numbers[2].kind(), Kind::BigInteger);
  EXPECT_EQ(numbers[2].asDouble(), 0x1p63);
}

TEST(JsonReader, AsWrittenKeepsTheLiteralsOfNumbersAndBooleans) {
  expect_trees(
      read_whole_json_as_written,
      {
          {R"([1.10, 1e3, -0, 0.5E+01, true, false, null, "1"])",
           R"(["1.10","1e3","-0","0.5E+01","true","false",null,"1"])"},
          {R"({"a": {"b": 12345678901234567890123}})", R"({"a":{"b":"12345678901234567890123"}})"},
      });
  expect_rejected<ParseError>(read_whole_json_as_written, {"[1] 2", "01", "[1,]"});
}

// Strings are scanned a word at a time, and differently near the end of the text.
TEST(JsonReader, TreatsAStringAlikeAtEveryAlignment) {
  // The lead moves the quote and the escapes through 18 offsets. A padding of 0 ends the text
  // right after the string, while 16 leaves spaces behind it.
  for (std::size_t lead = 0; lead < 18; ++lead) {
    for (const std::size_t padding : {0, 16}) {
      const std::string head = '"' + repeat("a", lead);
      const std::string tail = "é\"" + repeat(" ", padding);
      expect_trees(read, {
                             {head + tail, head + "é\""},
                             {head + R"(\"\\\/\b\f\n\r\t)" + tail, head + R"(\"\\/\b\f\n\r\té")"},
                             {head + R"(\n\u0041)" + tail, head + R"(\nAé")"},
                         });
      // The s suffix keeps the zero byte, which would otherwise end the literal.
      expect_rejected<ParseError>(read, {head + "\x1F" + tail, head + "\0"s + tail,
                                         head + "\\x" + tail, head + "\\", head + "\\\"", head});
    }
  }
}

TEST(JsonReader, RejectsEverythingThatIsNotStrictJson) {
  expect_rejected<ParseError>(read, {"{",
                                     "[1,]",
                                     "{\"a\":1,}",
                                     "{a:1}",
                                     "{1:1}",
                                     "['a']",
                                     "/* c */ 1",
                                     "[1 2]",
                                     "[01]",
                                     "[1.]",
                                     "[.5]",
                                     "[+1]",
                                     "[-]",
                                     "[1e]",
                                     "[1.5.3]",
                                     "[1e5e5]",
                                     "[NaN]",
                                     "[tru]",
                                     "\0"s,
                                     R"(["a" "b", "and more"])",
                                     R"(["\ud800"])",
                                     R"(["\udc00"])"});
}

TEST(JsonReader, BoundsTheNesting) {
  const std::string deepest = nested("[", "]", kMaxNesting);
  expect_trees(read, {{deepest, deepest}});
  // The unclosed objects must fail with LimitError rather than ParseError, so the depth has to be
  // checked on the way down, before the missing end is noticed.
  expect_rejected<LimitError>(read,
                              {nested("[", "]", kMaxNesting + 1), repeat("{\"a\":", 100'000)});
}

}  // namespace
}  // namespace json
