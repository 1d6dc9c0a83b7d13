/*
 * Runs the lint command on files in a temporary directory and compares exit code and printed text.
 * The fixture supplies one faulty document, each test adds rulesets or a config file, and
 * expectOutcomes pairs command lines with outcomes. Together the cases cover how rulesets are
 * located and which messages a ruleset that cannot be used ends the run with.
 */
#include <gtest/gtest.h>

#include "support/Helpers.h"
#include "support/Program.h"

namespace vostrela::ruleset {
namespace {

using support::failure;

class RulesetCommand : public support::ProgramTest {
 protected:
  // The empty title is what `truthy` rejects, so a ruleset that checks it yields exactly one
  // finding here.
  RulesetCommand() { dir.write("api.yaml", "info:\n  title: ''\n"); }
};

TEST_F(RulesetCommand, FindsRulesetsFromTheWorkingDirectoryAndTheirParentsFromTheirOwn) {
  dir.write("rules/top.yml", "extends: base.yml");
  // `base.yml` lies beside `top.yml`, so looking for it in the working directory would fail. The
  // `xml` format on `named` keeps that rule off api.yaml, while `titled` finds no `$.info` in
  // pom.xml.
  dir.write("rules/base.yml", R"(
    rules:
      titled: {given: $.info, then: {field: title, function: truthy}}
      named: {formats: [xml], severity: error, given: $.name, then: {function: falsy}})");
  // An inline ruleset has no file of its own, so its `extends` is resolved from the working
  // directory.
  dir.write(
      "config.yml",
      "{validators: [ruleset], config: {ruleset: {rulesetContent: 'extends: rules/top.yml'}}}");
  dir.write("pom.xml", "<project><name>a</name></project>");
  // A warning alone gives exit code 1; the error in the pom.xml case gives 2.
  const support::Outcome untitled{
      1, "WARN at $.info.title [titled]: Value must be truthy\n\n1 issue(s) found.\n"};
  expectOutcomes({
      {"lint -v ruleset -r rules/top.yml api.yaml", untitled},
      {"lint -c config.yml api.yaml", untitled},
      {"lint -c config.yml pom.xml",
       {2, "ERROR at $.name [named]: Value must be falsy\n\n1 issue(s) found.\n"}},
  });
}

TEST_F(RulesetCommand, AFaultyRulesetEndsTheRun) {
  // The first file in the chain is shown as typed, less its `./`, and the later ones with
  // canonical absolute paths. `a.yml` therefore appears in two spellings, and the chain ends at
  // the second `b.yml`.
  const std::string rules = std::filesystem::canonical(dir.path()) / "rules";
  dir.write("rules/a.yml", "extends: b.yml");
  dir.write("rules/b.yml", "extends: a.yml");
  dir.write("braces.yml", "overrides: [{files: ['*.{yaml,yml}']}]");
  // The message quotes the first 200 characters of the expression: `$[?` and 197 parentheses.
  dir.write("deep.yml", "rules: {r: {given: '$[?" + support::nested("(", ")", 10'000) + "]'}}");
  expectOutcomes({
      {"lint -r '' api.yaml", failure("Failed to read ruleset: ")},
      {"lint -r ./rules/a.yml api.yaml",
       failure("Circular extends detected: rules/a.yml -> " + rules + "/b.yml -> " + rules +
               "/a.yml -> " + rules + "/b.yml")},
      {"lint -r braces.yml api.yaml",
       failure(
           R"(Invalid regular expression '[^/]*\.{yaml,yml}': '{' must start a repetition count)")},
      {"lint -r deep.yml api.yaml", failure("JSONPath expression '$[?" + support::repeat("(", 197) +
                                            "...' is nested more than 100 levels deep")},
  });
}

}  // namespace
}  // namespace vostrela::ruleset
