#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "json/Tree.h"
#include "text/Unicode.h"

namespace vostrela::ruleset {

using Texts = std::vector<std::string>;

/// One check of the values that a rule selects.
struct RuleAction {
  /// The member that is checked in place of the selected value.
  std::optional<std::string> field{};
  std::optional<std::string> functionName{};
  /// An object, or the missing value when there are no options.
  json::Tree functionOptions{};

  bool operator==(const RuleAction&) const = default;
};

/// Selects values with `given` and checks each with `then`.
struct Rule {
  std::string name;
  /// Replaces the messages of the functions.
  std::optional<std::string> message{};
  std::optional<std::string> description{};
  /// As it was written.
  std::string severity = "warn";
  bool recommended = true;
  /// Absent or empty for every format.
  std::optional<Texts> formats{};
  std::optional<std::string> documentationUrl{};
  Texts given{};
  std::vector<RuleAction> then{};

  bool isOff() const { return text::equals_ignoring_case(severity, "off"); }
  bool runs(bool include_non_recommended) const {
    return !isOff() && (recommended || include_non_recommended);
  }

  bool operator==(const Rule&) const = default;
};

/// By name, which is also the order in which the rules run.
using Rules = std::map<std::string, Rule, std::less<>>;

/// JSONPath expressions by name.
using Aliases = std::map<std::string, std::string, std::less<>>;

/// Rules and aliases for the documents whose path matches one of the `files`.
struct RulesetOverride {
  Texts files{};
  Rules rules{};
  Aliases aliases{};
  std::optional<Texts> formats{};

  bool operator==(const RulesetOverride&) const = default;
};

using Overrides = std::vector<RulesetOverride>;

/// One ruleset document.
struct Ruleset {
  /// Paths of the rulesets whose rules are inherited; empty once they are.
  Texts extendsRefs{};
  Aliases aliases{};
  Overrides overrides{};
  Texts formats{};
  std::optional<std::string> functionsDir{};
  Texts functions{};
  Rules rules{};
  std::optional<std::string> documentationUrl{};

  bool operator==(const Ruleset&) const = default;
};

}  // namespace vostrela::ruleset
