#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "ruleset/Ruleset.h"
#include "ruleset/RulesetParser.h"

namespace vostrela::ruleset {

/// Resolves `extends`. Only rules are inherited: a later reference wins over an earlier one, and a
/// ruleset's own rules over both. Throws what the parser throws, and RulesetParseException for a
/// cycle.
class RulesetComposer {
 public:
  explicit RulesetComposer(RulesetParser parser = {}) : parser_(parser) {}

  /// For a ruleset that was given as text: its references start at the working directory.
  Ruleset compose(Ruleset ruleset) const;

  Ruleset compose(Ruleset ruleset, const std::filesystem::path& base_dir,
                  const std::optional<std::filesystem::path>& source_path) const;

 private:
  /// The rules of each file composed so far, by its absolute path. A file that is reached again by
  /// another path gives the same rules: a cycle through it would have ended the first composition.
  using Composed = std::map<std::string, Rules, std::less<>>;

  /// `visited` is the chain of files that leads to this ruleset.
  Ruleset composeBelow(Ruleset ruleset, const std::filesystem::path& base_dir, const Texts& visited,
                       Composed& composed) const;
  Rules inheritedRules(const std::filesystem::path& file, Texts visited, Composed& composed) const;

  RulesetParser parser_;
};

}  // namespace vostrela::ruleset
