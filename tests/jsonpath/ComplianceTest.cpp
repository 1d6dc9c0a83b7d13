/*
 * Runs the JSONPath compliance suite, read from a JSON file in the data folder, against Query. A
 * valid selector must yield the listed values and normalized paths, and an invalid one must throw
 * SyntaxError unless kAcceptedSpellings names it. Without the file the test is skipped, but a file
 * without cases fails.
 */
#include <gtest/gtest.h>

#include <set>

#include "io/Files.h"
#include "json/Builder.h"
#include "json/Readers.h"
#include "json/Writer.h"
#include "jsonpath/Query.h"

namespace jsonpath {
namespace {

// Invalid in the standard, but any name may follow a dot here.
const std::set<std::string_view> kAcceptedSpellings = {"$.&", "$.1"};

void expect_selection(json::Value test) {
  json::Builder builder;
  std::vector<json::Value> values;
  std::vector<json::Value> paths;
  Query(test["selector"].asString())
      .forEach(test["document"], [&](json::Value value, const Location& location) {
        // Both lists grow in the same call, so a value and its path share an index.
        values.push_back(builder.copy(value));
        paths.push_back(builder.string(location.normalized()));
      });
  const auto is_result = [&](json::Value expected_values, json::Value expected_paths) {
    return builder.array(values) == expected_values && builder.array(paths) == expected_paths;
  };

  // Where the order of members is open, the suite lists every allowed result.
  bool found = is_result(test["result"], test["result_paths"]);
  for (std::size_t i = 0; i < test["results"].size(); ++i) {
    // Values and paths must fit the same alternative: values from one and paths from another do
    // not count.
    found |= is_result(test["results"].elements()[i], test["results_paths"].elements()[i]);
  }
  EXPECT_TRUE(found) << json::write_compact(builder.array(paths));
}

TEST(JsonPath, PassesTheComplianceSuite) {
  const std::string path = VOSTRELA_DATA_DIR "/jsonpath-cts/cts.json";
  if (!io::file_exists(path)) GTEST_SKIP() << path << " is not there";
  const json::Tree suite = json::read_json(io::read_file(path));
  ASSERT_GT(suite.root()["tests"].size(), 0);

  for (const json::Value test : suite.root()["tests"].elements()) {
    SCOPED_TRACE(test["name"].text() + ": " + test["selector"].text());
    const std::string_view selector = test["selector"].asString();
    if (!test["invalid_selector"].asBoolean()) {
      // An exception here fails this one case, and the loop goes on to the next.
      EXPECT_NO_THROW(expect_selection(test));
    } else if (kAcceptedSpellings.contains(selector)) {
      EXPECT_NO_THROW(Query{selector});
    } else {
      EXPECT_THROW(Query{selector}, SyntaxError);
    }
  }
}

}  // namespace
}  // namespace jsonpath
