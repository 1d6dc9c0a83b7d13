/*
 * Builds a validator, or a listing of rules, from the properties of a config. create and listRules
 * both go through loadRuleset, which parses the ruleset and passes it to the composer, so both
 * start from the same rules. When rulesetPath and rulesetContent are both set, the path wins.
 */
#include "ruleset/RulesetValidatorFactory.h"

#include <filesystem>
#include <utility>

#include "ruleset/RulesetComposer.h"
#include "ruleset/RulesetValidator.h"
#include "spi/Formats.h"

namespace vostrela::ruleset {
namespace {

namespace fs = std::filesystem;

std::optional<fs::path> ruleset_path(const spi::ValidatorConfig& config) {
  return config.get<std::string>("rulesetPath");
}

bool includes_non_recommended(const spi::ValidatorConfig& config) {
  return config.get<bool>("includeNonRecommended").value_or(false);
}

// The path is made absolute first because a bare "rules.yaml" has an empty parent; in working
// directory /w the result is /w.
fs::path directory_of(const fs::path& file) { return fs::absolute(file).parent_path(); }

// Whatever mapSeverity turns into WARN is listed as "warn", however it was written. A rule that is
// off is kept out of that case and listed by its own text in lower case.
std::string effective_severity(const Rule& rule) {
  const bool is_warning = RuleExecutor::mapSeverity(rule.severity) == spi::Severity::WARN;
  return is_warning && !rule.isOff() ? "warn" : text::to_lower(rule.severity);
}

}  // namespace

std::unique_ptr<spi::Validator> RulesetValidatorFactory::create(
    const spi::ValidatorConfig& config) const {
  Ruleset ruleset = loadRuleset(config);
  // Stays empty for inline content; functionsDir is then used as it stands.
  std::optional<fs::path> base_dir;
  if (const auto file = ruleset_path(config)) base_dir = directory_of(*file);
  return std::make_unique<RulesetValidator>(std::move(ruleset), base_dir,
                                            includes_non_recommended(config));
}

spi::FormatSet RulesetValidatorFactory::supportedFormats() const {
  using spi::Formats;
  const auto formats = {Formats::kJson, Formats::kYaml, Formats::kXml, Formats::kMarkdown,
                        Formats::kHtml};
  return spi::FormatSet(formats.begin(), formats.end());
}

Ruleset RulesetValidatorFactory::loadRuleset(const spi::ValidatorConfig& config) {
  // Declared before the composer that is built from it, and so destroyed after it.
  const RulesetParser parser;
  const RulesetComposer composer(parser);
  if (const auto file = ruleset_path(config)) {
    Ruleset ruleset = parser.parse(*file);
    return composer.compose(std::move(ruleset), directory_of(*file), file);
  }
  if (const auto content = config.get<std::string>("rulesetContent")) {
    // Inline content has no location, so the composer gets neither a directory nor a file.
    return composer.compose(parser.parse(*content));
  }
  throw errors::InvalidArgumentError(
      "RulesetValidatorFactory requires either 'rulesetPath' or 'rulesetContent' in config");
}

std::vector<RuleSummary> RulesetValidatorFactory::listRules(const spi::ValidatorConfig& config) {
  const Ruleset ruleset = loadRuleset(config);
  std::vector<RuleSummary> summaries;
  for (const auto& [name, rule] : ruleset.rules) {
    // `runs` uses the same test as the validator's plan, but a format that does not match is not
    // taken into account here.
    summaries.push_back({name, effective_severity(rule), rule.description,
                         rule.formats.value_or(Texts()),
                         rule.runs(includes_non_recommended(config))});
  }
  return summaries;
}

}  // namespace vostrela::ruleset
