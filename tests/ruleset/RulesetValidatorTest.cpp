/*
 * Builds validators from ruleset text or a ruleset file and runs them on one tiny document,
 * comparing findings as a code and a path. The helpers chain: config_of() puts the text into a
 * config, create() passes that to the factory, and findings_of() validates and flattens the
 * result. The tests cover which rules run, in what order findings come, how overrides depend on
 * the document's path, and what the factory accepts and lists.
 */
#include <gtest/gtest.h>

#include <thread>

#include "ruleset/RulesetParseException.h"
#include "ruleset/RulesetValidatorFactory.h"
#include "support/Helpers.h"
#include "support/TempDir.h"

namespace vostrela::ruleset {
namespace {

spi::ValidatorConfig config_of(const std::string& ruleset, spi::PropertyMap properties = {}) {
  properties.emplace_back("rulesetContent", ruleset);
  return spi::ValidatorConfig(std::move(properties));
}

std::unique_ptr<spi::Validator> create(const std::string& ruleset,
                                       spi::PropertyMap properties = {}) {
  return RulesetValidatorFactory().create(config_of(ruleset, std::move(properties)));
}

/// The code and the path of each finding in one document.
Texts findings_of(const spi::Validator& validator, std::optional<std::string> source_path = {},
                  std::string_view format = "yaml") {
  // Both values are truthy, so `falsy` fails wherever a rule looks and every path that a rule
  // selects shows up as a finding.
  const auto document = spi::Document::fromString(R"({"a": 1, "z": 2})", format, source_path);
  Texts findings;
  for (const spi::Diagnostic& finding : validator.validate(document)) {
    findings.push_back(*finding.code + ' ' + *finding.path);
  }
  return findings;
}

// Each rule tests one condition for running: `silent` is off and refers to an alias that does not
// exist, `optional` is not recommended, two are bound to a format, and `always` has an empty
// format list, which restricts nothing.
const std::string kSelective = R"(
  formats: [xml]
  aliases: {A: $.a}
  rules:
    silent: {severity: "Off", given: "#Unknown", then: &fails {function: falsy}}
    optional: {recommended: false, description: d, given: "#A", then: *fails}
    for-yaml: {formats: [md, YML], severity: warning, given: $.a, then: *fails}
    for-json: {formats: [json], severity: HINT, given: $.a, then: *fails}
    always: {formats: [], given: $.a, then: *fails}
    last: {severity: error, given: $.z, then: *fails})";

// Errors come first, then warnings, then hints; equal severities appear here in alphabetical order
// of the code, so `always` precedes `for-yaml` although it is declared later. `YML` matches a yaml
// document. The text `true` does not switch on the optional rules, only the boolean does.
TEST(RulesetValidator, RunsTheRulesThatApplyAndSortsTheirFindings) {
  const auto validator = create(kSelective, {{"includeNonRecommended", "true"}});
  EXPECT_EQ(findings_of(*validator), (Texts{"last $.z", "always $.a", "for-yaml $.a"}));
  EXPECT_EQ(findings_of(*validator, {}, "json"), (Texts{"last $.z", "always $.a", "for-json $.a"}));
  EXPECT_EQ(findings_of(*create(kSelective, {{"includeNonRecommended", true}})),
            (Texts{"last $.z", "always $.a", "for-yaml $.a", "optional $.a"}));
}

TEST(RulesetValidator, OverridesApplyPerDocumentFromAnyThread) {
  const auto validator = create(R"(
    aliases: {Target: $.a}
    rules: {r: {given: "#Target", then: &fails {function: falsy}}}
    overrides:
      - {files: ["beta/**"], aliases: {Target: $.z}}
      - {files: ["**/old.yaml"], formats: [xml], rules: {added: {given: $, then: *fails}}}
      - {files: [beta/old.yaml], aliases: {Target: $.*}, rules: {added: {severity: error}}}
      - {files: ["**"], rules: {any: {severity: hint, given: $, then: *fails}}})");
  const std::pair<std::optional<std::string>, Texts> cases[] = {
      {"beta/new.yaml", {"r $.z", "any $"}},
      {"new.yaml", {"r $.a", "any $"}},
      {"old.yaml", {"added $", "r $.a", "any $"}},
      {"beta/old.yaml", {"r $.a", "r $.z", "any $"}},
      {std::nullopt, {"r $.a"}},
  };
  const auto check_all = [&] {
    for (const auto& [path, expected] : cases) EXPECT_EQ(findings_of(*validator, path), expected);
  };
  // Both threads use the same validator at once. The destructors join them before the validator
  // and the cases go out of scope.
  const std::jthread threads[] = {std::jthread(check_all), std::jthread(check_all)};
}

// Creating the validator succeeds; the failure comes when a document is validated. `a.yaml` is
// tried twice, so the first failure must not leave behind a result that lets the second pass.
// `b.yaml` matches no override and yields no findings.
TEST(RulesetValidator, AnUnknownAliasFailsEveryDocumentThatItsRuleAppliesTo) {
  const auto validator = create(R"(
    rules: {r: {given: "#Unknown", then: {function: falsy}}}
    overrides: [{files: [a.yaml], aliases: {Other: $}}])");
  EXPECT_THROW(findings_of(*validator, "a.yaml"), RulesetParseException);
  EXPECT_EQ(findings_of(*validator, "b.yaml"), Texts());
  EXPECT_THROW(findings_of(*validator, "a.yaml"), RulesetParseException);
}

TEST(RulesetValidatorFactory, PrefersTheFileAndNeedsOneSource) {
  const support::TempDir dir;
  const std::string file = dir.write("r.yml", "rules: {r: {given: $, then: {function: falsy}}}");
  // The inline text is broken YAML and would fail if it were parsed, which proves that the file
  // takes precedence.
  EXPECT_EQ(findings_of(*create("[not read", {{"rulesetPath", file}})), Texts{"r $"});
  // The config is built directly because config_of() would add `rulesetContent`. A path that is a
  // number counts as no path.
  EXPECT_EQ(support::message_of<errors::InvalidArgumentError>([] {
              RulesetValidatorFactory().create(spi::ValidatorConfig({{"rulesetPath", 5}}));
            }),
            "RulesetValidatorFactory requires either 'rulesetPath' or 'rulesetContent' in config");
}

// Rules are listed by name, including those that would not run. Severities are normalised, so
// `warning` becomes `warn`, `HINT` becomes `hint`, and a missing one is `warn`. Formats keep their
// spelling. `silent` is shown as not recommended because it is off.
TEST(RulesetValidatorFactory, ListsTheRulesAsTheyTakeEffect) {
  const std::vector<RuleSummary> expected = {
      {"always", "warn", {}, {}, true},
      {"for-json", "hint", {}, {"json"}, true},
      {"for-yaml", "warn", {}, {"md", "YML"}, true},
      {"last", "error", {}, {}, true},
      {"optional", "warn", "d", {}, false},
      {"silent", "off", {}, {}, false},
  };
  EXPECT_TRUE(RulesetValidatorFactory::listRules(config_of(kSelective)) == expected);
}

}  // namespace
}  // namespace vostrela::ruleset
