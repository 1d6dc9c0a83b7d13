#include "ruleset/RulesetComposer.h"

#include <algorithm>
#include <utility>

#include "ruleset/RulesetParseException.h"

namespace vostrela::ruleset {
namespace {

namespace fs = std::filesystem;

fs::path normalize_ref(const std::string& reference, const fs::path& base_dir) {
  return (base_dir / reference).lexically_normal();
}

fs::path resolve_parent_dir(const fs::path& file) {
  return fs::absolute(file).lexically_normal().parent_path();
}

bool only_switches_off(const Rule& rule) {
  return rule.isOff() && rule.given.empty() && rule.then.empty();
}

}  // namespace

Ruleset RulesetComposer::compose(Ruleset ruleset) const {
  return compose(std::move(ruleset), ".", std::nullopt);
}

Ruleset RulesetComposer::compose(Ruleset ruleset, const fs::path& base_dir,
                                 const std::optional<fs::path>& source_path) const {
  Texts visited;
  if (source_path) visited.push_back(source_path->lexically_normal());
  return composeBelow(std::move(ruleset), base_dir, visited);
}

Ruleset RulesetComposer::composeBelow(Ruleset ruleset, const fs::path& base_dir,
                                      const Texts& visited) const {
  if (ruleset.extendsRefs.empty()) return ruleset;

  Rules inherited;
  for (const std::string& reference : std::exchange(ruleset.extendsRefs, {})) {
    Rules earlier =
        std::exchange(inherited, inheritedRules(normalize_ref(reference, base_dir), visited));
    inherited.merge(earlier);
  }
  for (auto& [name, rule] : ruleset.rules) {
    if (only_switches_off(rule)) rule = {.name = name, .severity = "off", .recommended = false};
  }
  ruleset.rules.merge(inherited);
  return ruleset;
}

Rules RulesetComposer::inheritedRules(const fs::path& file, Texts visited) const {
  visited.push_back(file);
  if (std::ranges::count(visited, file.string()) > 1) {
    throw RulesetParseException("Circular extends detected: " + text::join(visited, " -> "));
  }
  Ruleset parent = parser_.parse(file);
  return composeBelow(std::move(parent), resolve_parent_dir(file), visited).rules;
}

}  // namespace vostrela::ruleset
