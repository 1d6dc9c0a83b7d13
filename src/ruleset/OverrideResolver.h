#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "regex/Pattern.h"
#include "ruleset/Memo.h"
#include "ruleset/Ruleset.h"

namespace vostrela::ruleset {

/// Finds the overrides of a document and lays them over the ruleset, the last one on top.
class OverrideResolver {
 public:
  using Matching = std::vector<const RulesetOverride*>;

  /// Throws InvalidArgumentError when it comes to a pattern that is not valid.
  Matching matching(const Overrides& overrides, std::string_view source_path) const;

  /// A rule is replaced whole.
  static Rules applyOverrides(Rules rules, const Matching& overrides);
  static Aliases collectOverrideAliases(const Matching& overrides);

 private:
  bool matchesDocument(const Texts& files, std::string_view path) const;
  bool matchesGlob(std::string_view glob, std::string_view path) const;

  Memo<std::string, regex::Pattern> globs_;
};

}  // namespace vostrela::ruleset
