/*
 * Checks the query language beyond the compliance suite: extra spellings, syntax errors, regular
 * expressions and limits on work. Most tests go through selected(), which parses a YAML document,
 * runs the query and joins the results as text, so an empty string means that nothing was
 * selected. The limit tests call Query directly, because some errors belong to parsing the query
 * and others to running it on a document.
 */
#include <gtest/gtest.h>

#include "json/Readers.h"
#include "json/Writer.h"
#include "jsonpath/Query.h"
#include "regex/Pattern.h"
#include "support/Helpers.h"

namespace jsonpath {
namespace {

using support::message_of;
using support::repeat;

/// The selected values as compact JSON, with a blank between them.
std::string selected(std::string_view query, std::string_view yaml) {
  const json::Tree tree = json::read_yaml(yaml);
  std::string written;
  for (const json::Value value : Query(query).select(tree.root())) {
    written.append(written.empty() ? "" : " ").append(json::write_compact(value));
  }
  return written;
}

TEST(JsonPath, AcceptsTheCommonSpellings) {
  // The third item has no "in" and a number as its x-kind, which the filters below use to test
  // absent and non-string operands.
  constexpr std::string_view kDocument = R"(
    info: {x-logo: 1, my name: 2}
    responses: {200: {content: {application/json: 3, "*/*": 4}}}
    paths: {"/pets/{id}": 5}
    items:
      - {id: 1, $ref: a, in: query, x-kind: Cat}
      - {id: 2, in: path, x-kind: a/b}
      - {id: 3, x-kind: 7}
  )";
  // An absent member counts as unequal, so !== and nin both select item 3. The operator =~ needs a
  // string that matches as a whole: /Ca|7/ finds neither Cat nor the number 7. A slash inside a
  // pattern is written \/ or [/]. In a list, 1.0 equals the id 1, but '2' does not equal the id 2.
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"$.info.x-logo", "1"},
      {"$.info.my name", "2"},
      {"$.info ['x-logo']", "1"},
      {"$.responses.200.content.application/json", "3"},
      {"$..content.*/*", "4"},
      {"$.paths./pets/{id}", "5"},
      {"$..$ref", R"("a")"},
      {"$.items.[1].id", "2"},
      {"$.items.[?(@.$ref)].id", "1"},
      {"$.items[?(@.x-kind==='Cat'||@.x-kind>=7)].id", "1 3"},
      {"$.items[?(@.in !== 'path')].id", "1 3"},
      {"$.items[?length(@.x-kind)==3&&!@.$ref].id", "2"},
      {"$.items[?(@.x-kind =~ /c.t/i)].id", "1"},
      {"$.items[?(@.x-kind =~ /c.t/)].id", ""},
      {"$.items[?(@.x-kind =~ /Ca|7/)].id", ""},
      {R"($.items[?@.x-kind=~/\w\/\w/ && @.x-kind=~/a[/]b/].id)", "2"},
      {"$.items[?(@.in in ['path', \"header\"])].id", "2"},
      {"$.items[?(@.in nin ['path'])].id", "1 3"},
      {"$.items[?(@.id in [1.0, '2', null, 3])].id", "1 3"},
      {"$.items[?(@.id in [])].id", ""},
  };
  for (const auto& [query, expected] : cases) {
    EXPECT_EQ(selected(query, kDocument), expected) << query;
  }
}

TEST(JsonPath, RejectsMalformedSpellings) {
  // The left side of =~ must be a singular query, and a list after "in" holds literals without a
  // trailing comma.
  for (const std::string_view query :
       {"", "$.", "$.a.", "$...a", "$.a[", "$[?@ =~ /(/]", "$[?@ =~ /a]", "$[?@ =~ /a\\",
        "$[?@ =~ /a/g]", "$[?@.* =~ /a/]", "$[?@ in 1]", "$[?@ in [@]]", "$[?@ in [1,]]",
        "$[?@ ==== 1]", "$[?!@ == 1]", "$[?size(@) == 1]", "$['\\u12"}) {
    EXPECT_THROW(Query{query}, SyntaxError) << query;
  }
  // Positions count characters from 1, not bytes: é is the third, though it takes two bytes in
  // UTF-8, and the missing bracket would be the sixth.
  EXPECT_EQ(message_of<SyntaxError>([] { Query("$.é[0"); }),
            "Invalid JSONPath expression '$.é[0': expected ']' at character 6");
}

TEST(JsonPath, MatchesOnlyWithInteroperablePatterns) {
  // Backslashes pass through two layers: four in C++ are two in the query, whose string literal
  // leaves one for the pattern.
  for (const std::string pattern : {"a1", "[a-c][^a]", "(a|b){1,}\\\\p{Nd}", "a\\\\-?.{1}"}) {
    EXPECT_EQ(selected("$[?match(@, '" + pattern + "')]", "[a1]"), R"("a1")") << pattern;
  }
  // Patterns outside the shared dialect match nothing and raise no error. Many engines would
  // accept a\d or (?i)a1 for "a1".
  for (const std::string pattern : {"a\\\\d", "(?i)a1", "a+?1", "[[:alpha:]]1", "(a1", "a{,1}1"}) {
    EXPECT_EQ(selected("$[?match(@, '" + pattern + "')]", "[a1]"), "") << pattern;
  }
  // Here the pattern comes from the document and changes with every item. The rule 1 is a number
  // and not a string, so the second item does not match.
  EXPECT_EQ(selected("$[?match(@.text, @.rule)].text",
                     "[{text: a, rule: a}, {text: a, rule: 1}, {text: b, rule: a}, "
                     "{text: c, rule: c}]"),
            R"("a" "c")");
}

TEST(JsonPath, KnowsWhichQueriesAreSingular) {
  for (const std::string_view query : {"$", "$.a[-1]['b']"}) EXPECT_TRUE(Query(query).isSingular());
  // The slice [0:1] can select at most one element, yet its form alone makes the query not
  // singular.
  for (const std::string_view query : {"$..a", "$.*", "$[0,1]", "$[0:1]", "$[?@]"}) {
    EXPECT_FALSE(Query(query).isSingular()) << query;
  }
}

TEST(JsonPath, RefusesDeeplyNestedQueries) {
  // Parentheses, filters, negations and function calls each nest the parser, so each has to run
  // into the limit.
  for (const std::string& query :
       {"$[?" + repeat("(", 10'000), '$' + repeat("[?@", 10'000), "$[?" + repeat("!(", 10'000),
        "$[?" + repeat("length(", 10'000)}) {
    EXPECT_TRUE(message_of<LimitError>([&] {
                  Query{query};
                }).ends_with("...' is nested more than 100 levels deep"));
  }
  EXPECT_THROW(Query('$' + repeat("[", 10'000)), SyntaxError);
  // Segments in a row and a long chain of || are not nesting, so 10'000 of them are accepted. In
  // [[1]] the third [0] finds nothing.
  EXPECT_EQ(selected('$' + repeat("[0]", 10'000), "[[1]]"), "");
  EXPECT_EQ(selected("$[?" + repeat("@ == 0 || ", 10'000) + "@ == 1]", "[1]"), "1");
}

TEST(JsonPath, KeepsTheWorkInProportionToTheDocument) {
  const json::Tree deep = json::read_json(support::nested("[", "]", json::kMaxNesting));
  const auto failure_of = [&](const std::string& query) {
    return message_of<LimitError>([&] { Query(query).select(deep.root()); });
  };
  // Every array but the innermost holds one child, so a tree of kMaxNesting arrays has kMaxNesting
  // - 1 values below its root.
  EXPECT_EQ(Query("$..*").select(deep.root()).size(), json::kMaxNesting - 1);
  EXPECT_EQ(Query('$' + repeat("[?@]", json::kMaxNesting - 1)).select(deep.root()).size(), 1);
  // Each further ..* reaches the same deep values by many more routes, so the number of results
  // explodes although the tree is small.
  EXPECT_EQ(failure_of("$..*..*..*..*"),
            "JSONPath expression '$..*..*..*..*' selects the same values too many times in this "
            "document");
  // The final ..x selects nothing, so a bound on results alone would not stop this query.
  EXPECT_EQ(failure_of("$..*..*..*..x"),
            "JSONPath expression '$..*..*..*..x' takes too many steps on this document");
  // 50 levels are within what the parser accepts, so it is running the query on the deep tree that
  // fails.
  EXPECT_TRUE(failure_of('$' + repeat("..[?length(@) == 0 && $", 50) + repeat("]", 50))
                  .ends_with("is nested too deeply for this document"));

  const json::Tree wide = json::read_json('[' + repeat("0,", 300'000) + "0]");
  // The inner query starts at $ and counts the same for every item. Counting anew for each of
  // 300'001 items would take about 90 billion steps.
  EXPECT_EQ(Query("$[?count($..*) > 0]").select(wide.root()).size(), 300'001);
}

TEST(JsonPath, AMatchThatIsGivenUpIsAnError) {
  // No b or c follows, so a backtracking matcher would try exponentially many ways to split the 60
  // letters. Giving up must reach the caller and not pass for a mismatch.
  EXPECT_THROW(selected("$[?@ =~ /(a+)+[bc]/]", '[' + repeat("a", 60) + "]"), regex::LimitError);
}

}  // namespace
}  // namespace jsonpath
