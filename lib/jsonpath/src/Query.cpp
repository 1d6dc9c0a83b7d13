/*
 * Parses the text once, in the constructor, into a shared immutable program that later runs only
 * evaluate; select is forEach with a visitor that drops the locations.
 */
#include "jsonpath/Query.h"

#include "Evaluator.h"
#include "Parser.h"
#include "text/Utf8.h"

namespace jsonpath {

std::string describe_query(std::string_view text) {
  constexpr std::size_t kShown = 200;
  // The cut counts bytes and can split a character, so the repair has to come after it.
  const std::string shown = text::to_valid_utf8(text.substr(0, kShown));
  return "JSONPath expression '" + shown + (text.size() > kShown ? "...'" : "'");
}

Query::Query(std::string_view text) : program_(std::make_shared<const Program>(parse(text))) {}

bool Query::isSingular() const { return program_->path.isSingular; }

void Query::forEach(json::Value root, const Visitor& visit) const {
  evaluate(*program_, root, visit);
}

std::vector<json::Value> Query::select(json::Value root) const {
  std::vector<json::Value> values;
  forEach(root, [&](json::Value value, const Location&) { values.push_back(value); });
  return values;
}

}  // namespace jsonpath
