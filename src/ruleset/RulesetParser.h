#pragma once

#include <filesystem>
#include <string>

#include "json/Value.h"
#include "ruleset/Ruleset.h"

namespace vostrela::ruleset {

/// Reads rulesets. It checks their shape only: expressions, aliases and function names are settled
/// when the rules run. Throws IoError for what is not YAML, else RulesetParseException.
class RulesetParser {
 public:
  Ruleset parse(const std::string& yaml) const;
  Ruleset parse(const std::filesystem::path& file) const;
  Ruleset parseNode(json::Value root) const;
};

}  // namespace vostrela::ruleset
