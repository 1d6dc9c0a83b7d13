#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ruleset/FunctionRegistry.h"
#include "ruleset/JsonPathEvaluator.h"
#include "ruleset/Ruleset.h"
#include "spi/Diagnostic.h"
#include "spi/Document.h"

namespace vostrela::ruleset {

/// One rule, compiled once for any number of documents.
class RuleExecutor {
 public:
  /// The rule's aliases are expanded already. An action without a known function is left out.
  RuleExecutor(const Rule& rule, const FunctionRegistry& registry);

  /// Appends a finding for each expression, selected value, action and violation, in that nesting.
  /// Throws what the functions throw, and RuntimeError at a limit.
  void execute(const spi::Document& document, spi::Diagnostics& findings) const;

  /// What is not the name of a severity is a warning.
  static spi::Severity mapSeverity(std::string_view severity);

  static std::string combinePath(std::string base, std::string_view sub);

 private:
  struct Action {
    /// Empty for the selected value itself.
    std::string field;
    // These two keep alive what the check refers to.
    std::shared_ptr<const RuleFunction> function;
    json::Tree options;
    RuleFunction::Check check;
  };

  spi::Diagnostic toFinding(Violation violation, const Action& action,
                            const jsonpath::Location& location,
                            const spi::SourceMap& source_map) const;

  std::string name_;
  std::optional<std::string> message_;
  spi::Severity severity_;
  std::vector<JsonPathEvaluator> given_;
  std::vector<Action> then_;
};

}  // namespace vostrela::ruleset
