/*
 * Checks where a path of a JSON or YAML text is located. Each case builds a map from the text,
 * resolves one path and compares the printed range. JSON values and YAML collections are points at
 * their start, while YAML scalars also have an end. Lines and columns count from zero, and columns
 * count UTF-16 units.
 */
#include "spi/JacksonSourceMap.h"

#include <gtest/gtest.h>

#include "support/Helpers.h"
#include "support/Printers.h"

namespace vostrela::spi {
namespace {

// The range is written as `line:column-line:column`, with the end exclusive, or as `none` for a
// path that does not resolve.
struct Case {
  std::string content;
  std::string path;
  const char* range;
};

// Builds a new map for each case, so no case can profit from an earlier one. The messages cut path
// and content to 100 characters, since some cases are a million long.
void expect_ranges(std::string_view format, std::initializer_list<Case> cases) {
  for (const auto& [content, path, expected] : cases) {
    const auto range =
        JacksonSourceMap::forContent(std::make_shared<std::string>(content), format)->resolve(path);
    EXPECT_EQ(range ? testing::PrintToString(*range) : "none", expected)
        << path.substr(0, 100) << " in " << content.substr(0, 100);
    EXPECT_TRUE(!range || range->zeroBased);
  }
}

TEST(JacksonSourceMap, JsonRangesArePointsAtTheValues) {
  const char* nested = "{\"a\": [-1,\r\n  {\"b\": \"x\"}]}";
  // The emoji takes two columns, which puts `true` at 8 and not at 7. A byte order mark takes
  // none, so `null` is at 1.
  expect_ranges("json", {
                            {nested, "$", "0:0-0:0"},
                            {nested, "$.a", "0:6-0:6"},
                            {nested, "$.a[0]", "0:7-0:7"},
                            {nested, "$.a[1]", "1:2-1:2"},
                            {nested, "$.a[1].b", "1:8-1:8"},
                            {nested, "$.a[2]", "none"},
                            {nested, "", "none"},
                            {"[\"é\U0001F600\", true]", "$[1]", "0:8-0:8"},
                            {"\uFEFF[null]", "$[0]", "0:1-0:1"},
                            {R"({"": 1})", "$.", "0:5-0:5"},
                        });
}

TEST(JacksonSourceMap, TheFirstOccurrenceOfAPathWins) {
  // A key may contain a dot or brackets, so `"a.b"` and `b` inside `a` have the same path, and the
  // one that comes first in the text is kept. A repeated `a` still adds the paths that only it
  // has, such as `$.a.c`.
  expect_ranges("json", {
                            {R"({"a": 1, "a": 2})", "$.a", "0:6-0:6"},
                            {R"({"a.b": 1, "a": {"b": 2}})", "$.a.b", "0:8-0:8"},
                            {R"({"a.b": 1, "a": {"b": 2}})", "$.a", "0:16-0:16"},
                            {R"({"a": [1], "a[0]": 2})", "$.a[0]", "0:7-0:7"},
                            {R"({"a.b": 1})", "$.a", "none"},
                            {R"({"a": {"b": 1}, "a.b": 2})", "$.a.b", "0:12-0:12"},
                            {R"({"a": {"b": 1}, "a": {"c": 2}})", "$.a.c", "0:27-0:27"},
                        });
  expect_ranges("yaml", {{"a: 1\na: 2", "$.a", "0:3-0:4"}, {"a: 1\n---\na: 2", "$.a", "0:3-0:4"}});
}

TEST(JacksonSourceMap, KnowsNoPathOfMalformedTextOrOtherFormats) {
  // A fault anywhere empties the whole map: `$[0]` is unknown even though the 1 was read before
  // the text broke off.
  expect_ranges("json", {{" ", "$", "none"}, {"[1, 2", "$[0]", "none"}, {"[1] }", "$", "none"}});
  expect_ranges("yaml", {{"a: 1\nb: [", "$.a", "none"}});
  expect_ranges("xml", {{"{}", "$", "none"}});
}

TEST(JacksonSourceMap, YamlCollectionsArePointsAndScalarsHaveEnds) {
  const char* collections = "a:\n  b:\n    - {c: 1}";
  // A plain scalar ends with its line, less a comment and trailing spaces, so `x` in `[x, y]`
  // reaches to column 6, past the bracket. The search for ` #` does not look at quotes, so `x`
  // before `'a #b'` ends at 6 as well. A quoted scalar ends after its own closing quote, and a
  // block scalar after its last line of text. A lone `\r` ends a line, U+2028 does not.
  expect_ranges("yaml", {
                            {collections, "$.a", "1:2-1:2"},
                            {collections, "$.a.b", "2:4-2:4"},
                            {collections, "$.a.b[0]", "2:6-2:6"},
                            {"name: foo  # comment", "$.name", "0:6-0:9"},
                            {"a: http://x/#y", "$.a", "0:3-0:14"},
                            {"a: foo \r\nb: 1", "$.a", "0:3-0:6"},
                            {"a: one\n  two", "$.a", "0:3-0:6"},
                            {"a:   # nothing", "$.a", "0:2-0:2"},
                            {"[x, y]  # c", "$[0]", "0:1-0:6"},
                            {"[x, 'a #b', y]", "$[0]", "0:1-0:6"},
                            {"[x, 'a #b', y]", "$[2]", "0:12-0:14"},
                            {R"(a: "x\"y" # c)", "$.a", "0:3-0:9"},
                            {R"(a: 'x''y\' # c)", "$.a", "0:3-0:10"},
                            {"a: '' # c", "$.a", "0:3-0:5"},
                            {"a: \"x\r\n  y\"", "$.a", "0:3-0:6"},
                            {"a: \"x\\\n  y\"", "$.a", "0:3-0:6"},
                            {"r:\n  a: |\n    x\n\n    yz \r\n\n  b: 1", "$.r.a", "1:5-4:6"},
                            {"a: 1\rb: |\r x\rc: 2", "$.b", "1:3-2:2"},
                            {"a: >-", "$.a", "0:3-0:4"},
                            {"a: &x [1]\nb: *x", "$.b", "1:3-1:5"},
                            {"\uFEFF\U0001F600: é\U0001F600", "$.\U0001F600", "0:4-0:7"},
                            {"a: 'x\u2028 y'\nb: 1", "$.b", "1:3-1:4"},
                        });
}

TEST(JacksonSourceMap, TagsAndAnchorsAreNoPartOfAValue) {
  // In `a: !Sub |` the tag begins at 3 and the range at 8. Where nothing follows the tag, the
  // value is a point right behind it.
  expect_ranges("yaml", {
                            {"a: !Sub |\n  x\n  yz\nb: 1", "$.a", "0:8-2:4"},
                            {"a: !Sub \"p #q\" # c", "$.a", "0:8-0:14"},
                            {"a: &x !!str # c\n  é", "$.a", "1:2-1:3"},
                            {"a: !Empty\nb: 1", "$.a", "0:9-0:9"},
                            {"a: &x\n  b: 1", "$.a", "1:2-1:2"},
                            {"a: !Join [1]", "$.a", "0:9-0:9"},
                        });
}

TEST(JacksonSourceMap, AFaultInALaterDocumentLeavesTheFirstItsRanges) {
  // The second documents contain a sequence as a key and an unclosed sequence. Paths of a later
  // document do not resolve in either case.
  expect_ranges("yaml", {{"a: 1\n---\n? [x]\n: y\n", "$.a", "0:3-0:4"},
                         {"a: 1\n---\nb: {c: [", "$.b", "none"}});
}

// Rescanning the line for each scalar, or storing whole paths, would not finish these.
TEST(JacksonSourceMap, CopesWithOneLongLineAndWithLongPaths) {
  const std::string elements = '[' + support::repeat("1,", 500'000) + "1]";
  const std::string name = support::repeat("k", 1'000'000);
  const auto map = JacksonSourceMap::forContent(std::make_shared<std::string>(elements), "yaml");
  // Goes backwards, so a lookup that only moves forward through the text would not do. Element
  // `index` starts at 1 + 2 * index, and each one ends with the line, at 1'000'003.
  for (int index = 500'000; index >= 0; --index) {
    ASSERT_EQ(map->resolve("$[" + std::to_string(index) + ']'),
              (SourceRange{0, 1 + 2 * index, 0, 1'000'003}));
  }
  // Whole paths would take a million characters for each of 500,001 elements, about 500 GB.
  expect_ranges("json",
                {{"{\"" + name + "\":\n" + elements + "}", "$." + name + "[1]", "1:3-1:3"}});
}

}  // namespace
}  // namespace vostrela::spi
