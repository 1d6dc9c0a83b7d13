// The input is a ruleset. It is applied to itself and to a document of either markup format.

#include "errors/Errors.h"
#include "harness/Checks.h"
#include "harness/Documents.h"
#include "harness/Target.h"
#include "ruleset/RulesetValidatorFactory.h"
#include "text/Utf8.h"

void fuzz::run(std::string_view input) {
  static const auto markdown = parse_document("---\na: 1\n---\n# A\n\n- [b](#a)\n", "docs/a.md");
  static const auto html = parse_document("<title>A</title><h1 id=a><a href=#a>b</a>", "a.html");
  const auto itself = parse_document(input, "api/ruleset.yaml");
  if (!itself) return;

  const vostrela::spi::ValidatorConfig config({{"rulesetContent", text::to_valid_utf8(input)}});
  try {
    const auto validator = vostrela::ruleset::RulesetValidatorFactory().create(config);
    for (const auto& document : {itself, markdown, html}) {
      check_findings(validator->validate(*document));
    }
  } catch (const errors::Error&) {
  }
}
