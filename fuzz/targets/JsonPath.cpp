// The input is a query, and optionally a JSON document on the lines after it.

#include <string>

#include "harness/Checks.h"
#include "harness/Target.h"
#include "json/Readers.h"
#include "jsonpath/Query.h"
#include "text/Utf8.h"

namespace {

// Queried when the input has no second line. The names "a" and "b" recur at several depths, and
// the quote, the line break, the empty name and "a.*" need care in a normalized path.
constexpr char kDocument[] = R"({"a": [0, 1.5, "é\n'", null, true, [[]], {"a": {"b": "ab"}}],
    "b": {"a": "a.*", "b": 18446744073709551616, "": -1}})";

void check_selection(const jsonpath::Query& query, json::Value root) {
  std::size_t count = 0;
  query.forEach(root, [&](json::Value value, const jsonpath::Location& location) {
    // Only the first three matches are looked up again, which bounds the cost of a query that
    // selects much. The count still runs on, since the check on singular queries needs it.
    if (++count > 3) return;
    const auto again = jsonpath::Query(location.normalized()).select(root);
    fuzz::require(again.size() == 1 && again[0] == value, "a normalized path leads to its value");
  });
  fuzz::require(count <= 1 || !query.isSingular(), "a singular query selects one value at most");
}

}  // namespace

void fuzz::run(std::string_view input) {
  const std::string content = text::to_valid_utf8(input);
  const std::size_t end = content.find('\n');
  try {
    const jsonpath::Query query(content.substr(0, end));
    // The rest begins with the line break itself, which JSON takes as white space.
    const json::Tree tree = json::read_json(end == content.npos ? kDocument : content.substr(end));
    if (!tree.root().isMissing()) check_selection(query, tree.root());
  } catch (const errors::Error&) {
  } catch (const json::ParseError&) {
  }
}
