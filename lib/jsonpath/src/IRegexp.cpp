/*
 * Splits a pattern into tokens, refuses those outside the I-Regexp syntax, and compiles the rest
 * as ECMA-262 with one rewrite. The size functions only measure; to_ecma262 does the copying and
 * checks which tokens may follow each other. A refusal here and an error from the engine both end
 * as an empty result, so callers need no handler for a bad pattern.
 */
#include "IRegexp.h"

#include <algorithm>
#include <string>

namespace jsonpath {
namespace {

constexpr std::string_view kCategories[] = {"L",  "Ll", "Lm", "Lo", "Lt", "Lu", "M",  "Mc", "Me",
                                            "Mn", "N",  "Nd", "Nl", "No", "P",  "Pc", "Pd", "Pe",
                                            "Pf", "Pi", "Po", "Ps", "Z",  "Zl", "Zp", "Zs", "S",
                                            "Sc", "Sk", "Sm", "So", "C",  "Cc", "Cf", "Cn", "Co"};

bool is_one_of(char character, std::string_view characters) {
  return characters.find(character) != std::string_view::npos;
}

// Each of these gives the size of the token that the text starts with, or 0 for a malformed one.

std::size_t escape_size(std::string_view text) {
  if (text.size() > 1 && is_one_of(text[1], "()*+-.?[\\]^nrt{|}")) return 2;
  if (!text.starts_with("\\p{") && !text.starts_with("\\P{")) return 0;
  const std::size_t end = text.find('}');
  if (end == std::string_view::npos) return 0;
  // In "\p{Lu}" the brace is at 5, so the name is the 2 characters from 3 and the size is 6.
  return std::ranges::count(kCategories, text.substr(3, end - 3)) > 0 ? end + 1 : 0;
}

std::size_t class_size(std::string_view text) {
  const std::size_t first = text.starts_with("[^") ? 2 : 1;
  for (std::size_t at = first; at < text.size() && text[at] != '[';) {
    // A bracket that closes at once is an empty class and malformed; an escaped one is skipped
    // with its backslash below.
    if (text[at] == ']') return at == first ? 0 : at + 1;
    const std::size_t size = text[at] == '\\' ? escape_size(text.substr(at)) : 1;
    if (size == 0) break;
    at += size;
  }
  return 0;
}

std::size_t range_size(std::string_view text) {
  constexpr std::string_view kDigits = "0123456789";
  std::size_t end = text.find_first_not_of(kDigits, 1);
  if (end == 1) return 0;
  // For "{2,5}" the end moves from 2 to 4 and the size is 5. "{2,}" passes too, but "{,5}" has
  // already failed.
  if (end < text.size() && text[end] == ',') end = text.find_first_not_of(kDigits, end + 1);
  return end < text.size() && text[end] == '}' ? end + 1 : 0;
}

std::size_t token_size(std::string_view text) {
  switch (text.front()) {
    case '\\': return escape_size(text);
    case '[': return class_size(text);
    case '{': return range_size(text);
    case ']':
    case '}': return 0;
    default: return 1;
  }
}

/// Unbalanced groups and reversed ranges are left for the engine to reject.
std::optional<std::string> to_ecma262(std::string_view source) {
  std::string mapped;
  bool can_repeat = false;
  while (!source.empty()) {
    const std::string_view token = source.substr(0, token_size(source));
    if (token.empty()) return std::nullopt;
    // Refuses a quantifier with nothing to repeat, and also lazy forms such as "a*?" and group
    // extensions such as "(?:".
    if (is_one_of(token.front(), "*+?{") && !can_repeat) return std::nullopt;
    can_repeat = !is_one_of(token.front(), "*+?{(|");
    // The "." of ECMA-262 also excludes U+2028 and U+2029, so it is spelled out. Inside a class it
    // is part of a larger token and stays.
    mapped += token == "." ? "[^\\n\\r]" : token;
    source.remove_prefix(token.size());
  }
  return mapped;
}

}  // namespace

std::optional<regex::Pattern> compile_i_regexp(std::string_view source) {
  const auto mapped = to_ecma262(source);
  if (!mapped) return std::nullopt;
  try {
    return regex::Pattern(*mapped, regex::Dialect::Ecma262);
  } catch (const errors::InvalidArgumentError&) {
    return std::nullopt;
  }
}

}  // namespace jsonpath
