#pragma once

#include <optional>
#include <string>
#include <vector>

#include "ruleset/Ruleset.h"
#include "spi/ValidatorFactory.h"

namespace vostrela::ruleset {

/// What a listing says about a rule, before any per-file override.
struct RuleSummary {
  std::string name;
  /// The one that takes effect: "error", "warn", "info", "hint" or "off".
  std::string severity;
  std::optional<std::string> description;
  /// Empty for every format.
  Texts formats;
  bool runs;

  bool operator==(const RuleSummary&) const = default;
};

/// Makes the "ruleset" validator from the properties rulesetPath or rulesetContent, and
/// includeNonRecommended.
class RulesetValidatorFactory final : public spi::ValidatorFactory {
 public:
  std::unique_ptr<spi::Validator> create(const spi::ValidatorConfig& config) const override;
  std::string name() const override { return "ruleset"; }
  spi::FormatSet supportedFormats() const override;

  /// The ruleset with its inherited rules. Throws InvalidArgumentError when none is named.
  static Ruleset loadRuleset(const spi::ValidatorConfig& config);

  /// The rules of `loadRuleset`, by name.
  static std::vector<RuleSummary> listRules(const spi::ValidatorConfig& config);
};

}  // namespace vostrela::ruleset
