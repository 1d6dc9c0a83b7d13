/*
 * Runs the rules that apply to a document and returns their findings in sorted order. validate
 * finds the overrides for the document's path, then asks plans_ for the matching plan, which
 * makePlan builds when there is none yet. Rules that are off or meant for other formats are left
 * out of the plan, so the loop over the executors needs no further tests.
 */
#include "ruleset/RulesetValidator.h"

#include <algorithm>

#include "ruleset/AliasResolver.h"
#include "spi/Formats.h"

namespace vostrela::ruleset {
namespace {

namespace fs = std::filesystem;

// With base directory /a/b, "../fn" gives /a/fn. An absolute functionsDir replaces the base, as
// the path operator / does.
std::optional<fs::path> functions_dir_of(const Ruleset& ruleset,
                                         const std::optional<fs::path>& base_dir) {
  if (!ruleset.functionsDir) return std::nullopt;
  if (!base_dir) return *ruleset.functionsDir;
  return (*base_dir / *ruleset.functionsDir).lexically_normal();
}

}  // namespace

// The registry reads ruleset_ and not the parameter, which has been moved from by then. This
// relies on ruleset_ being declared before registry_ in the class.
RulesetValidator::RulesetValidator(Ruleset ruleset, const std::optional<fs::path>& base_dir,
                                   bool include_non_recommended)
    : ruleset_(std::move(ruleset)),
      registry_(
          FunctionRegistry::forRuleset(functions_dir_of(ruleset_, base_dir), ruleset_.functions)),
      includeNonRecommended_(include_non_recommended) {}

spi::Diagnostics RulesetValidator::validate(const spi::Document& document) const {
  OverrideResolver::Matching overrides;
  // A document without a path gets no overrides.
  if (const auto& path = document.sourcePath()) {
    overrides = overrideResolver_.matching(ruleset_.overrides, *path);
  }
  // The key must cover whatever makePlan reads from the document, or documents that need different
  // plans would share one.
  const auto plan = plans_.get(PlanKey(document.format(), overrides),
                               [&] { return makePlan(document, overrides); });

  spi::Diagnostics findings;
  for (const RuleExecutor& executor : *plan) executor.execute(document, findings);
  spi::sort_diagnostics(findings);
  return findings;
}

bool RulesetValidator::matchesFormat(const Rule& rule, const spi::Document& document) {
  if (!rule.formats || rule.formats->empty()) return true;
  // Both sides are normalized before they are compared. A document whose format has no normalized
  // form fits only rules that list no formats.
  const auto format = spi::Formats::normalize(document.format());
  return format && std::ranges::any_of(*rule.formats, [&](const std::string& listed) {
           return spi::Formats::normalize(listed) == format;
         });
}

RulesetValidator::Plan RulesetValidator::makePlan(
    const spi::Document& document, const OverrideResolver::Matching& overrides) const {
  Aliases aliases = OverrideResolver::collectOverrideAliases(overrides);
  // insert keeps entries that exist, so an override's alias wins over the ruleset's alias of the
  // same name. The order of these two steps decides that.
  aliases.insert(ruleset_.aliases.begin(), ruleset_.aliases.end());

  Plan plan;
  for (auto& [name, rule] : OverrideResolver::applyOverrides(ruleset_.rules, overrides)) {
    // Both tests see the rule as the overrides have left it.
    if (!rule.runs(includeNonRecommended_) || !matchesFormat(rule, document)) continue;
    rule.given = AliasResolver::resolve(std::move(rule.given), aliases);
    plan.emplace_back(rule, registry_);
  }
  return plan;
}

}  // namespace vostrela::ruleset
