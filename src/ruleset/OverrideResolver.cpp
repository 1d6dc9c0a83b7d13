/*
 * Picks the overrides whose file patterns match a document and merges their rules and aliases.
 * Globs are translated to regular expressions, compiled on first use and kept in the memo.
 * `matching` keeps the order of the overrides, and the two merging methods rely on it to let the
 * last one win.
 */
#include "ruleset/OverrideResolver.h"

#include <algorithm>
#include <utility>

namespace vostrela::ruleset {
namespace {

// Every other character keeps the meaning that it has in a regular expression.
constexpr std::pair<std::string_view, std::string_view> kGlobTokens[] = {
    {"**/", "(.*/)?"}, {"**", ".*"}, {"*", "[^/]*"}, {"?", "[^/]"}, {".", "\\."}};

std::string with_slashes(std::string_view path) {
  std::string result(path);
  std::ranges::replace(result, '\\', '/');
  return result;
}

// What follows the first '#' plays no part in the match. A pattern that starts with '#' gives an
// empty glob, which `matchesGlob` accepts for every path.
std::string_view extract_glob(std::string_view pattern) {
  return pattern.substr(0, pattern.find('#'));
}

std::string glob_to_regex(std::string_view glob) {
  std::string source;
  while (!glob.empty()) {
    const auto* token = std::ranges::find_if(
        kGlobTokens, [&](const auto& candidate) { return glob.starts_with(candidate.first); });
    const bool is_plain = token == std::end(kGlobTokens);
    source += is_plain ? glob.substr(0, 1) : token->second;
    glob.remove_prefix(is_plain ? 1 : token->first.size());
  }
  return source;
}

/// Whether a brace outside a class opens something other than a count, as in "*.{yaml,yml}".
bool has_stray_brace(std::string_view glob) {
  if (glob.find('{') == std::string_view::npos) return false;
  // The expression consumes classes, counts and characters other than '{'. It fails to cover the
  // glob exactly when a brace is left over: "a{2,3}" and "[{]" pass, "*.{yaml,yml}" does not.
  return !regex::Pattern(R"((?:\[[^\]]+\]|\{\d+(?:,\d*)?\}|[^{])*+)").matches(glob);
}

regex::Pattern compile_glob(std::string_view glob) {
  const std::string source = glob_to_regex(with_slashes(glob));
  // The engine would take the brace literally, and the override would silently never apply.
  if (has_stray_brace(glob)) {
    throw errors::InvalidArgumentError("Invalid regular expression '" + source +
                                       "': '{' must start a repetition count");
  }
  return regex::Pattern(source);
}

}  // namespace

OverrideResolver::Matching OverrideResolver::matching(const Overrides& overrides,
                                                      std::string_view source_path) const {
  const std::string path = with_slashes(source_path);
  Matching found;
  for (const RulesetOverride& candidate : overrides) {
    // The result points into `overrides`, which must therefore outlive it and stay unmodified.
    if (matchesDocument(candidate.files, path)) found.push_back(&candidate);
  }
  return found;
}

Rules OverrideResolver::applyOverrides(Rules rules, const Matching& overrides) {
  for (const RulesetOverride* layer : overrides) {
    // Rules that the ruleset does not have are added, not just replaced.
    for (const auto& [name, rule] : layer->rules) rules.insert_or_assign(name, rule);
  }
  return rules;
}

Aliases OverrideResolver::collectOverrideAliases(const Matching& overrides) {
  Aliases aliases;
  for (const RulesetOverride* layer : overrides) {
    for (const auto& [name, expression] : layer->aliases) aliases[name] = expression;
  }
  return aliases;
}

bool OverrideResolver::matchesDocument(const Texts& files, std::string_view path) const {
  // Stops at the first match, so an invalid pattern behind a matching one is not compiled and
  // raises no error.
  return std::ranges::any_of(
      files, [&](const std::string& pattern) { return matchesGlob(extract_glob(pattern), path); });
}

bool OverrideResolver::matchesGlob(std::string_view glob, std::string_view path) const {
  // The shared pointer lives until the end of the expression, so the pattern survives even if
  // another thread empties the memo meanwhile.
  return glob.empty() || globs_.get(glob, [&] { return compile_glob(glob); })->matches(path);
}

}  // namespace vostrela::ruleset
