#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ruleset/FunctionRegistry.h"
#include "ruleset/Memo.h"
#include "ruleset/OverrideResolver.h"
#include "ruleset/RuleExecutor.h"
#include "ruleset/Ruleset.h"
#include "spi/Validator.h"

namespace vostrela::ruleset {

/// Runs the rules of one composed ruleset that apply to a document.
class RulesetValidator final : public spi::Validator {
 public:
  /// A relative functionsDir starts at `base_dir`, or without one at the working directory.
  RulesetValidator(Ruleset ruleset, const std::optional<std::filesystem::path>& base_dir,
                   bool include_non_recommended);

  spi::Diagnostics validate(const spi::Document& document) const override;

  static bool matchesFormat(const Rule& rule, const spi::Document& document);

 private:
  using Plan = std::vector<RuleExecutor>;
  /// A document's format and overrides: all that its plan depends on.
  using PlanKey = std::pair<std::optional<std::string>, OverrideResolver::Matching>;

  Plan makePlan(const spi::Document& document, const OverrideResolver::Matching& overrides) const;

  Ruleset ruleset_;
  FunctionRegistry registry_;
  OverrideResolver overrideResolver_;
  bool includeNonRecommended_;
  // Made on first use, so that a faulty rule fails only the documents that it applies to.
  Memo<PlanKey, Plan> plans_;
};

}  // namespace vostrela::ruleset
