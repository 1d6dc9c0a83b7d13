/*
 * Compiles a rule into expressions and bound checks, then runs them over documents. Each value
 * that an expression selects goes through all actions, and each violation becomes a finding with a
 * full path, from which the source range is looked up. `execute` changes no member; its running
 * total is local to the call.
 */
#include "ruleset/RuleExecutor.h"

#include <functional>
#include <utility>

#include "errors/Errors.h"

namespace vostrela::ruleset {
namespace {

// A finding repeats the names of all its ancestors, so a small document can fill the memory.
constexpr std::size_t kMaxFindingMebibytes = 256;

// Relies on the path being set, as `toFinding` does for every finding.
std::size_t text_size(const spi::Diagnostic& finding) {
  return finding.path->size() + (finding.message ? finding.message->size() : 0);
}

[[noreturn]] void fail_as_too_large(const std::string& rule) {
  throw errors::RuntimeError("Rule '" + rule + "' gives more than " +
                             std::to_string(kMaxFindingMebibytes) +
                             " MiB of findings on one document");
}

}  // namespace

RuleExecutor::RuleExecutor(const Rule& rule, const FunctionRegistry& registry)
    : name_(rule.name),
      message_(rule.message),
      severity_(mapSeverity(rule.severity)),
      given_(rule.given.begin(), rule.given.end()) {
  for (const auto& [field, function_name, options] : rule.then) {
    // An action without a function name and one whose name the registry does not know both end up
    // as null here.
    if (const auto function = function_name ? registry.get(*function_name) : nullptr) {
      then_.push_back({field.value_or(""), function, options, function->bind(options.root())});
    }
  }
}

void RuleExecutor::execute(const spi::Document& document, spi::Diagnostics& findings) const {
  const auto root = document.root();
  if (!root || then_.empty()) return;

  // Counts over all expressions of this rule on this document, not over the findings that other
  // rules have already appended.
  std::size_t bytes = 0;
  const auto check = [&](json::Value value, const jsonpath::Location& location) {
    for (const Action& action : then_) {
      // A missing field is still checked, as the missing value, so that a function can report its
      // absence.
      const json::Value target = action.field.empty() ? value : value[action.field];
      for (Violation& violation : action.check(target)) {
        findings.push_back(toFinding(std::move(violation), action, location, document.sourceMap()));
        bytes += text_size(findings.back());
        // The shift binds tighter than the comparison: the limit is 268435456 bytes. The finding
        // that crosses it is already in `findings` when this throws.
        if (bytes > kMaxFindingMebibytes << 20) fail_as_too_large(name_);
      }
    }
  };
  // The lambda is passed by reference, so all expressions add to the same total.
  for (const JsonPathEvaluator& expression : given_) expression.evaluate(*root, std::cref(check));
}

spi::Severity RuleExecutor::mapSeverity(std::string_view severity) {
  if (text::equals_ignoring_case(severity, "error")) return spi::Severity::ERROR;
  if (text::equals_ignoring_case(severity, "info")) return spi::Severity::INFO;
  if (text::equals_ignoring_case(severity, "hint")) return spi::Severity::HINT;
  // This also takes in "off": the class does not look at `Rule::isOff`, so leaving such rules out
  // is up to the caller.
  return spi::Severity::WARN;
}

std::string RuleExecutor::combinePath(std::string base, std::string_view sub) {
  // An index attaches directly: "$.tags" and "[0].id" give "$.tags[0].id", while "$.info" and
  // "contact.email" get a dot between them.
  if (!sub.empty() && sub.front() != '[') base += '.';
  base += sub;
  return base;
}

spi::Diagnostic RuleExecutor::toFinding(Violation violation, const Action& action,
                                        const jsonpath::Location& location,
                                        const spi::SourceMap& source_map) const {
  std::string path = JsonPathEvaluator::toDotNotation(location);
  if (!action.field.empty()) path.append(1, '.').append(action.field);
  // The function's path is relative to the value it was given, so it must come after the field.
  if (violation.path) path = combinePath(std::move(path), *violation.path);
  if (message_) violation.message = message_;
  // Has to happen before the path is moved into the finding.
  const auto range = source_map.resolve(path);
  return {severity_, name_, std::move(violation.message), std::move(path), range};
}

}  // namespace vostrela::ruleset
