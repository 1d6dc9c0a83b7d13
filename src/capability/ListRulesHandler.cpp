/*
 * Reports the names of the current linter's validators and the rules of the ruleset validator as
 * one JSON object. execute ignores its input and turns a failure in list into a tool failure. list
 * takes the names from the linter, but the rules from a factory of its own, given the
 * configuration that LiveLinter holds.
 */
#include "capability/ListRulesHandler.h"

#include <algorithm>
#include <vector>

#include "capability/ToolFailure.h"
#include "core/ReportValues.h"
#include "ruleset/RulesetValidatorFactory.h"

namespace vostrela::capability {
namespace {

json::Value string_array(json::Builder& builder, const std::vector<std::string>& texts) {
  std::vector<json::Value> strings;
  for (const std::string& text : texts) strings.push_back(builder.string(text));
  return builder.array(strings);
}

json::Value rule_value(json::Builder& builder, const ruleset::RuleSummary& rule) {
  return builder.object({
      {"name", builder.string(rule.name)},
      {"severity", builder.string(rule.severity)},
      {"description", core::optional_string(builder, rule.description)},
      {"formats", string_array(builder, rule.formats)},
      {"runs", json::Value::boolean(rule.runs)},
  });
}

}  // namespace

json::Tree ListRulesHandler::execute(json::Value /*input*/) const {
  try {
    return list();
  } catch (const std::exception&) {
    rethrow_as_tool_failure();
  }
}

json::Tree ListRulesHandler::list() const {
  // The names are kept in a vector of their own, since the linter that current returns is gone
  // after this statement.
  const std::vector<std::string> names = linter_->current().names();
  const ruleset::RulesetValidatorFactory factory;

  json::Builder builder;
  std::vector<json::Value> rules;
  // Without the ruleset validator among the names, "rules" is an empty array rather than missing.
  if (std::ranges::count(names, factory.name()) > 0) {
    for (const auto& rule : factory.listRules(linter_->config().configOf(factory.name()))) {
      rules.push_back(rule_value(builder, rule));
    }
  }
  return builder.finish(builder.object(
      {{"validators", string_array(builder, names)}, {"rules", builder.array(rules)}}));
}

}  // namespace vostrela::capability
