/*
 * Replaces the alias at the head of an expression by its definition, again and again until the
 * head is no alias. The text behind each name is kept and put back at the end.
 */
#include "ruleset/AliasResolver.h"

#include <algorithm>
#include <set>

#include "ruleset/RulesetParseException.h"

namespace vostrela::ruleset {
namespace {

bool has_line_break(std::string_view text) {
  constexpr std::string_view kLineBreaks[] = {"\n", "\r", "\u0085", "\u2028", "\u2029"};
  return std::ranges::any_of(kLineBreaks, [&](std::string_view line_break) {
    return text.find(line_break) != std::string_view::npos;
  });
}

bool is_name_character(char character) {
  return text::is_letter(character) || text::is_digit(character) || character == '_' ||
         character == '-';
}

// The name without its '#', or nothing when the expression is to stay as it is. It starts with a
// letter and ends before the first character that is not a name character, so "#Info.title" gives
// "Info".
std::optional<std::string_view> alias_name(std::string_view expression) {
  if (expression.size() < 2 || expression[0] != '#' || !text::is_letter(expression[1])) return {};
  if (has_line_break(expression)) return std::nullopt;
  expression.remove_prefix(1);
  return std::string_view(expression.begin(),
                          std::ranges::find_if_not(expression, is_name_character));
}

}  // namespace

Texts AliasResolver::resolve(Texts given, const Aliases& aliases) {
  // Here even "#Name" passes through, whereas `resolveExpression` would throw for it as unknown.
  if (aliases.empty()) return given;
  for (std::string& expression : given) expression = resolveExpression(expression, aliases);
  return given;
}

std::string AliasResolver::resolveExpression(std::string_view expression, const Aliases& aliases) {
  std::string rest;
  // Views suffice as keys: they point into the caller's expression or into the alias map, and
  // neither changes during the loop. As no name is expanded twice, the loop ends.
  std::set<std::string_view> expanded;
  while (const auto name = alias_name(expression)) {
    const auto alias = aliases.find(*name);
    if (alias == aliases.end()) {
      throw RulesetParseException("Unknown alias: #" + std::string(*name));
    }
    if (!expanded.insert(*name).second) {
      throw RulesetParseException("Circular alias: #" + alias->first);
    }
    // The newest remainder goes in front. With A as "#B.y" and B as "$.z", "#A.x" leaves ".x",
    // then ".y.x", and the result is "$.z.y.x".
    rest.insert(0, expression.substr(1 + name->size()));
    expression = alias->second;
  }
  return std::string(expression) + rest;
}

}  // namespace vostrela::ruleset
