/*
 * Rewrites a JSON path segment by segment: it cuts off a dotted name or a bracketed selection, and
 * quotes only dotted names with an inner space.
 */
#include "tembra/engine/util/JsonPaths.h"

#include "text/Unicode.h"

namespace tembra::engine {
namespace {

/// The length of the bracketed selection at the start of `path`.
std::size_t selection_size(std::string_view path) {
  int depth = 0;
  char quote = 0;
  for (std::size_t at = 0; at < path.size(); ++at) {
    const char character = path[at];
    if (character == '\\') {
      ++at;
    } else if (quote != 0) {
      if (character == quote) quote = 0;
    } else if (character == '\'' || character == '"') {
      quote = character;
    } else if (character == '[') {
      // Brackets nest, as in "[?(@.a[0] == 1)]", where only the last one closes the selection.
      ++depth;
    } else if (character == ']' && --depth == 0) {
      return at + 1;
    }
  }
  return path.size();
}

std::string bracketed(std::string_view name) {
  std::string selection = "['";
  for (const char character : name) {
    if (character == '\'' || character == '\\') selection += '\\';
    selection += character;
  }
  return selection + "']";
}

}  // namespace

std::string fixJsonPathWithSpaces(std::string_view path) {
  std::string fixed;
  while (!path.empty()) {
    // The search starts at 1 to pass the segment's own dot, so each segment has at least one
    // character and the loop ends.
    const std::size_t size =
        path.front() == '[' ? selection_size(path) : path.find_first_of(".[", 1);
    const std::string_view segment = path.substr(0, size);
    path.remove_prefix(segment.size());
    const std::string_view name = text::trim(segment.substr(1));
    if (segment.front() != '.' || name.find(' ') == std::string_view::npos) {
      fixed += segment;
    } else {
      // In "$..First Name" the first dot is already copied as a segment without a name, so the
      // second is added here: "$..['First Name']".
      if (fixed.ends_with('.')) fixed += '.';  // a descent
      fixed += bracketed(name);
    }
  }
  return fixed;
}

}  // namespace tembra::engine
