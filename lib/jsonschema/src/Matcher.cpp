#include "Matcher.h"

#include "text/Unicode.h"

namespace jsonschema {
namespace {

bool is_among(char character, std::string_view characters) {
  return characters.find(character) != std::string_view::npos;
}

/// The size of the atom at the start if it stands for just its last character, else 0.
std::size_t literal_size(std::string_view source) {
  if (source.empty()) return 0;
  const char first = source.front();
  if (text::is_letter(first) || text::is_digit(first) || is_among(first, "-_/:@#")) return 1;
  return first == '\\' && source.size() > 1 && is_among(source[1], "$./-") ? 2 : 0;
}

}  // namespace

Matcher::Matcher(std::string_view source) : pattern_(source, regex::Dialect::Ecma262) {
  if (!source.starts_with('^') || is_among('|', source)) return;
  source.remove_prefix(1);
  while (const std::size_t size = literal_size(source)) {
    if (size < source.size() && is_among(source[size], "?*{")) break;
    prefix_ += source[size - 1];
    source.remove_prefix(size);
  }
  isOnlyPrefix_ = source.empty();
}

}  // namespace jsonschema
