/*
 * Runs the markdown checks from the outside: once through the lint command on copied fixtures, and
 * once through a ruleset whose JSONPath rules query the projected document.
 */
#include "Validating.h"
#include "ruleset/RulesetValidatorFactory.h"
#include "support/Program.h"

namespace vostrela::markdown {
namespace {

using MarkdownLint = support::ProgramTest;

TEST_F(MarkdownLint, ChecksTheLinksOfAFileHoweverItIsNamed) {
  copyFixtures("markdown");
  // Both spellings of the README path must give the same output, with the targets printed as the
  // links write them.
  const support::Outcome findings{1,
                                  "WARN [broken-relative-link]: Relative link target not found: "
                                  "docs/gone.md\n"
                                  "WARN [broken-relative-anchor]: Anchor '#usage' not found in "
                                  "docs/guide.md\n\n2 issue(s) found.\n"};
  expectOutcomes({
      {"lint -v markdown README.md", findings},
      {"lint -v markdown docs/../README.md", findings},
      {"lint -v markdown docs/guide.md", support::kClean},
  });
}

TEST(MarkdownRulesets, GetTheRangesOfTheProjection) {
  const std::string rules = R"yaml(
rules:
  no-sections:
    message: No sections.
    given: $.document.blocks[?(@.type == 'heading' && @.level == 2)]
    then: {function: falsy}
  no-links:
    message: No links.
    given: $..links[*]
    then: {function: falsy}
)yaml";
  const auto validator = ruleset::RulesetValidatorFactory().create(
      spi::ValidatorConfig(spi::PropertyMap{{"rulesetContent", rules}}));
  Diagnostics found = validator->validate(document_of("---\n---\n# a\n## b\n- c\n  [d](e)\n"));
  // Sorting makes the comparison independent of the order in which the rules report.
  spi::sort_diagnostics(found);
  EXPECT_EQ(found, (Diagnostics{
                       {spi::Severity::WARN, "no-sections", "No sections.", "$.document.blocks[1]",
                        line_range(4)},
                       {spi::Severity::WARN, "no-links", "No links.",
                        "$.document.blocks[2].items[0].blocks[0].links[0]", line_range(6)},
                   }));
}

}  // namespace
}  // namespace vostrela::markdown
