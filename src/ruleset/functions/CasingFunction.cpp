/*
 * Checks a text against a named casing in one pass over its characters. evaluate finds the row of
 * kCasings for `type`, and accepts applies that row's character tests and separator. An empty text
 * passes before `type` is read, so a faulty option shows only with other texts.
 */
#include "ruleset/functions/CasingFunction.h"

#include <algorithm>

#include "ruleset/functions/Arguments.h"
#include "text/Unicode.h"

namespace vostrela::ruleset::functions {
namespace {

bool is_lower(char character) { return character >= 'a' && character <= 'z'; }
bool is_upper(char character) { return character >= 'A' && character <= 'Z'; }

/// Words of letters and digits. Not a regular expression, which would give up on a huge text.
struct Casing {
  std::string_view type;
  bool (*isFirst)(char);
  bool (*isLetter)(char);
  // An empty optional is unequal to every character, so the same tests serve casings without a
  // separator.
  std::optional<char> separator{};

  // The text must not be empty, since its first and last characters are read.
  bool accepts(std::string_view text) const {
    if (!isFirst(text.front()) || text.back() == separator) return false;
    for (std::size_t at = 1; at < text.size(); ++at) {
      if (isLetter(text[at]) || text::is_digit(text[at])) continue;
      // A separator may only stand between words: "a--b" fails here at the second dash, and "a-"
      // fails above. A word after the first may begin with a digit, as in "a-1".
      if (text[at] != separator || text[at - 1] == separator) return false;
    }
    return true;
  }
};

// The names are matched exactly, so "Camel" is an unknown type.
constexpr Casing kCasings[] = {
    {"camel", is_lower, text::is_letter}, {"pascal", is_upper, text::is_letter},
    {"kebab", is_lower, is_lower, '-'},   {"snake", is_lower, is_lower, '_'},
    {"cobol", is_upper, is_upper, '-'},   {"macro", is_upper, is_upper, '_'},
};

}  // namespace

Messages CasingFunction::evaluate(json::Value value, json::Value options) const {
  if (!value.isString()) return {"Value must be a string for casing check"};
  if (value.asString().empty()) return {};
  const auto type = string_option(options, "type");
  if (!type) return {"Casing function requires a 'type' option"};
  const Casing* casing = std::ranges::find(kCasings, *type, &Casing::type);
  if (casing == std::end(kCasings)) return {"Unknown casing type: " + *type};
  if (casing->accepts(value.asString())) return {};
  return {"Value \"" + value.text() + "\" does not match " + *type + " casing"};
}

}  // namespace vostrela::ruleset::functions
