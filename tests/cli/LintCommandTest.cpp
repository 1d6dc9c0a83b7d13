/*
 * Calls LintCommand in process, without starting the program, to check how flags become a
 * LinterConfig and how findings become an exit code.
 */
#include "cli/LintCommand.h"

#include <gtest/gtest.h>

namespace vostrela::cli {
namespace {

TEST(LintCommand, FlagsBecomeValidatorProperties) {
  LintCommand command;
  // A blank name counts as not given, so the result equals the default configuration.
  command.defaultSchemaValidator = " ";
  EXPECT_EQ(command.buildConfigFromFlags(), core::LinterConfig());

  command.validators = {"b", "a"};
  command.ruleset = "r.yml";
  command.schema = "s.json";
  command.defaultSchemaValidator = "Other";
  const spi::PropertyMap schema = {{"schemaPath", "s.json"}};
  // The validators keep the order of the flags, and the one schema flag sets schemaPath for both
  // json-schema and json-structure.
  const core::LinterConfig expected{{"b", "a"},
                                    {{"ruleset", {{"rulesetPath", "r.yml"}}},
                                     {"json-schema", schema},
                                     {"json-structure", schema}},
                                    false,
                                    "Other"};
  EXPECT_EQ(command.buildConfigFromFlags(), expected);
}

TEST(LintCommand, TheMostSevereFindingDecidesTheExitCode) {
  using enum spi::Severity;
  // INFO and HINT leave the code at 0. The worst finding stands last in the mixed cases, so
  // looking at the first alone would fail.
  const std::pair<spi::Diagnostics, int> cases[] = {
      {{}, 0}, {{{INFO}, {HINT}}, 0}, {{{INFO}, {WARN}}, 1}, {{{WARN}, {ERROR}}, 2}};
  for (const auto& [findings, code] : cases) {
    EXPECT_EQ(LintCommand::computeExitCode(findings), code);
  }
}

}  // namespace
}  // namespace vostrela::cli
