/*
 * Turns a script with an `export default` into an expression that yields the exported value, and
 * returns nothing when it finds none.
 */
#include "script/DefaultExport.h"

#include <algorithm>

namespace script {
namespace {

/// Removes the word and the white space that must follow it.
bool take_word(std::string_view& text, std::string_view word) {
  if (!text.starts_with(word)) return false;
  const std::size_t end = std::min(text.find_first_not_of(" \t\n\v\f\r", word.size()), text.size());
  text.remove_prefix(end);
  // `exports.a` fails here, since no white space follows the word: end stays 6.
  return end > word.size();
}

}  // namespace

std::optional<std::string> wrap_default_export(std::string_view source, std::string_view variable) {
  for (std::size_t start = source.find("export"); start != std::string_view::npos;
       start = source.find("export", start + 1)) {
    std::string_view rest = source.substr(start);
    if (!take_word(rest, "export") || !take_word(rest, "default")) continue;
    std::string wrapped = "(function() { ";
    wrapped.append(source.substr(0, start)).append("var ").append(variable).append(" = ");
    // The line break ends a `//` comment on the last line, which would otherwise swallow the
    // return.
    wrapped.append(rest).append("\n return ").append(variable).append("; })()");
    return wrapped;
  }
  return std::nullopt;
}

}  // namespace script
