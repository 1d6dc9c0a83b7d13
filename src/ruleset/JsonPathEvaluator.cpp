/*
 * Compiles JSONPath expressions and writes the location of a match as a path in dot notation.
 */
#include "ruleset/JsonPathEvaluator.h"

namespace vostrela::ruleset {
namespace {

std::optional<jsonpath::Query> compile(std::string_view expression) {
  try {
    return jsonpath::Query(expression);
  } catch (const jsonpath::SyntaxError&) {
    // Just syntax errors become an empty query, which `evaluate` skips; anything else thrown
    // reaches the caller.
    return std::nullopt;
  }
}

// A location links to its parent, so the recursion writes the ancestors first. The root has no
// parent and adds nothing to the "$" that is already there.
void append_steps(std::string& path, const jsonpath::Location& location) {
  if (location.parent == nullptr) return;
  append_steps(path, *location.parent);
  if (location.index) {
    path.append(1, '[').append(std::to_string(*location.index)) += ']';
  } else {
    path.append(1, '.').append(location.name);
  }
}

}  // namespace

JsonPathEvaluator::JsonPathEvaluator(std::string_view expression) : query_(compile(expression)) {}

std::string JsonPathEvaluator::toDotNotation(const jsonpath::Location& location) {
  std::string path = "$";
  append_steps(path, location);
  return path;
}

}  // namespace vostrela::ruleset
