/*
 * Loads the rulesets that a ruleset extends, depth first, and merges their rules beneath its own.
 * `composeBelow` handles one ruleset and calls `inheritedRules` for each reference, which parses
 * that file and calls back for its references in turn. The chain of visited files detects cycles,
 * while the composed rules are shared across the whole run so that a file is parsed once.
 */
#include "ruleset/RulesetComposer.h"

#include <algorithm>
#include <utility>

#include "ruleset/RulesetParseException.h"

namespace vostrela::ruleset {
namespace {

namespace fs = std::filesystem;

fs::path normalize_ref(const std::string& reference, const fs::path& base_dir) {
  // An absolute reference replaces the base directory. Normalizing is purely textual: "/w/rules"
  // with "../base.yaml" gives "/w/base.yaml".
  return (base_dir / reference).lexically_normal();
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
  // Lives for one call, so the next one reads the files anew.
  Composed composed;
  return composeBelow(std::move(ruleset), base_dir, visited, composed);
}

Ruleset RulesetComposer::composeBelow(Ruleset ruleset, const fs::path& base_dir,
                                      const Texts& visited, Composed& composed) const {
  if (ruleset.extendsRefs.empty()) return ruleset;

  Rules inherited;
  // The exchange also clears the references, which marks the returned ruleset as resolved.
  for (const std::string& reference : std::exchange(ruleset.extendsRefs, {})) {
    Rules earlier = std::exchange(
        inherited, inheritedRules(normalize_ref(reference, base_dir), visited, composed));
    // `merge` moves over just the names that the target lacks. `inherited` already holds the newer
    // rules, so of two references that define the same rule the later one wins.
    inherited.merge(earlier);
  }
  for (auto& [name, rule] : ruleset.rules) {
    // Keeps nothing but the name and the "off", dropping details such as a message. The entry must
    // stay in the map, since its presence keeps the inherited rule of that name out of the merge
    // below.
    if (only_switches_off(rule)) rule = {.name = name, .severity = "off", .recommended = false};
  }
  ruleset.rules.merge(inherited);
  return ruleset;
}

// `visited` is a copy, so the chain covers ancestors and not siblings: two references may lead to
// the same file without counting as a cycle.
Rules RulesetComposer::inheritedRules(const fs::path& file, Texts visited,
                                      Composed& composed) const {
  visited.push_back(file);
  if (std::ranges::count(visited, file.string()) > 1) {
    throw RulesetParseException("Circular extends detected: " + text::join(visited, " -> "));
  }
  // A file named from the working directory and again from another file's folder is one file.
  const fs::path absolute = fs::absolute(file).lexically_normal();
  if (const auto known = composed.find(absolute.string()); known != composed.end()) {
    return known->second;
  }
  Ruleset parent = parser_.parse(file);
  // References in a file start at that file's own folder, not at the folder of the ruleset that
  // named it.
  Rules rules = composeBelow(std::move(parent), absolute.parent_path(), visited, composed).rules;
  return composed.emplace(absolute.string(), std::move(rules)).first->second;
}

}  // namespace vostrela::ruleset
