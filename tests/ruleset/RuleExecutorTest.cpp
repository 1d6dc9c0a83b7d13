/*
 * Runs one rule on one YAML document and compares the findings: their order, severity, message,
 * path and position. The rule goes through the real parser, so defaults and tolerance for faulty
 * entries are covered together with the execution. A function supplied by the test shows how
 * reported paths are joined to the path of the checked value.
 */
#include <gtest/gtest.h>

#include "ruleset/RuleExecutor.h"
#include "ruleset/RulesetParser.h"
#include "support/Helpers.h"
#include "support/Printers.h"

namespace vostrela::ruleset {
namespace {

using enum spi::Severity;
using spi::Diagnostics;

Diagnostics execute(const std::string& rule, const std::string& yaml,
                    const FunctionRegistry& registry = FunctionRegistry()) {
  const RuleExecutor executor(RulesetParser().parse("rules: {r: {" + rule + "}}").rules.at("r"),
                              registry);
  Diagnostics findings;
  executor.execute(spi::Document::fromString(yaml, "yaml", {}), findings);
  return findings;
}

Texts paths_of(const Diagnostics& findings) {
  Texts paths;
  // Dereferences the path unchecked, so it suits only findings that carry one.
  for (const spi::Diagnostic& finding : findings) paths.push_back(*finding.path);
  return paths;
}

spi::SourceRange on_line(int line, int start, int end) { return {line, start, line, end, true}; }

/// Takes the place of a built-in function, and reports each listed path.
class PathsFunction final : public RuleFunction {
 public:
  // Not reached in these tests, as the executor asks for evaluateViolations, which is overridden
  // below.
  Messages evaluate(json::Value, json::Value) const override { return {"unused"}; }
  std::string name() const override { return "truthy"; }

  Violations evaluateViolations(json::Value, json::Value options) const override {
    // Starts with one violation that has neither message nor path, so the result has one entry
    // more than the options list.
    Violations violations = {{}};
    for (const json::Value path : options["paths"].elements()) {
      violations.push_back({"m", path.text()});
    }
    return violations;
  }
};

TEST(RuleExecutor, ReportsEachExpressionValueAndActionInTurn) {
  // The order is expression, then value, then action. The invalid, empty and unmatched expressions
  // add nothing, nor do the action with the unknown name Truthy, the empty action and the plain
  // text at $.b[2]. In $.a the id is null but defined, so just its name is reported. Only the
  // first finding has a range, because the others concern members that do not exist.
  const Diagnostics expected = {
      {ERROR, "r", "Value must be truthy", "$.b[0].name", on_line(2, 10, 11)},
      {ERROR, "r", "Value must be defined", "$.b[0].id"},
      {ERROR, "r", "Value must be truthy", "$.b[1].name"},
      {ERROR, "r", "Value must be defined", "$.b[1].id"},
      {ERROR, "r", "Value must be truthy", "$.a.name"},
  };
  EXPECT_EQ(execute(R"(severity: Error, given: ["$.b[*]", "$[", "", $.absent, $.a], then: [
                         {field: name, function: truthy}, {function: Truthy}, {},
                         {field: id, function: defined}])",
                    "a: {id: ~}\nb:\n  - name: 0\n  - text\n"),
            expected);
}

TEST(RuleExecutor, TheRuleGivesItsMessageAndSeverity) {
  // Severity names are read without regard to case, and an unknown one falls back to WARN. A
  // message is used literally, with no placeholders filled in, and an empty one still replaces the
  // function's own.
  const std::tuple<std::string, spi::Severity, std::string> cases[] = {
      {"severity: info, message: '{{path}}'", INFO, "{{path}}"},
      {"severity: HINT, message: ''", HINT, ""},
      {"severity: critical", WARN, "Value must be falsy"},
  };
  for (const auto& [rule, severity, message] : cases) {
    EXPECT_EQ(execute(rule + ", given: $.a, then: {field: '', function: falsy}", "a: 1"),
              (Diagnostics{{severity, "r", message, "$.a", on_line(0, 3, 4)}}));
  }
}

TEST(RuleExecutor, KeepsEveryMemberNameInThePath) {
  EXPECT_EQ(execute("given: $.*.*, then: {function: falsy}", "it's:\n  '[0]': 1"),
            (Diagnostics{{WARN, "r", "Value must be falsy", "$.it's.[0]", on_line(1, 9, 10)}}));
  // The field is one member name, not a path: the root has a.b only as nested members and passes.
  // The empty member name gives \"$.\", and the field adds \".a.b\".
  EXPECT_EQ(paths_of(execute(R"(given: [$, "$['']"], then: {field: a.b, function: undefined})",
                             "{a: {b: 1}, '': {a.b: ~}}")),
            Texts{"$..a.b"});
}

TEST(RuleExecutor, ChecksADocumentThatHoldsNoValue) {
  // The root is still checked when there is no value, so its missing field is reported, while $.*
  // selects nothing.
  EXPECT_EQ(paths_of(execute("given: [$, $.*], then: {field: info, function: defined}", "# empty")),
            Texts{"$.info"});
}

TEST(RuleExecutor, StopsBeforeItsFindingsFillTheMemory) {
  const std::string rule = "given: $.*, then: {function: falsy}, message: ";
  // Each finding carries the 1 MiB message, so 300 of them would pass the limit of 256 MiB.
  EXPECT_EQ(support::message_of<errors::RuntimeError>(
                [&] { execute(rule + std::string(1 << 20, 'm'), support::repeat("- 1\n", 300)); }),
            "Rule 'r' gives more than 256 MiB of findings on one document");
}

TEST(RuleExecutor, PlacesTheViolationsOfAProvidedFunctionBelowTheValue) {
  // An empty path leaves that of the value, one that starts with a bracket is appended directly,
  // and others are joined with a dot.
  const std::string rule = R"(given: $, then: {field: info, function: truthy,
                                               functionOptions: {paths: ["", "[1]", "a[0].b"]}})";
  EXPECT_EQ(
      paths_of(execute(rule, "info: 1", FunctionRegistry({std::make_shared<PathsFunction>()}))),
      (Texts{"$.info", "$.info", "$.info[1]", "$.info.a[0].b"}));
  // With the default registry the built-in truthy runs instead and accepts 1, which confirms that
  // the findings above came from the provided function.
  EXPECT_EQ(execute(rule, "info: 1"), Diagnostics());
}

}  // namespace
}  // namespace vostrela::ruleset
