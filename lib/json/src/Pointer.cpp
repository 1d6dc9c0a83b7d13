/*
 * Builds JSON Pointers and follows them from a root, one token per level. A malformed pointer,
 * escape or index gives a missing value.
 */
#include "json/Pointer.h"

#include <charconv>

#include "text/Unicode.h"

namespace json {
namespace {

Value child_of(Value parent, std::string_view token) {
  if (parent.isArray()) {
    // from_chars leaves the index alone when the token is empty or too large, so it stays out of
    // range. "01" is refused for its leading zero.
    std::size_t index = parent.size();
    const char* end = token.data() + token.size();
    const bool is_index = std::from_chars(token.data(), end, index).ptr == end &&
                          (token == "0" || !token.starts_with('0'));
    return is_index && index < parent.size() ? parent.elements()[index] : Value();
  }
  std::string name;
  // Each escape is replaced once, from left to right, so "~01" becomes "~1" and not "/".
  for (auto at = token.find('~'); at != std::string_view::npos; at = token.find('~')) {
    const std::string_view escape = token.substr(at, 2);
    if (escape != "~0" && escape != "~1") return {};
    name.append(token.substr(0, at)) += escape == "~0" ? '~' : '/';
    token.remove_prefix(at + 2);
  }
  return parent[name += token];
}

}  // namespace

void append_to_pointer(std::string& pointer, std::string_view name) {
  pointer += '/';
  for (const char character : name) {
    switch (character) {
      case '~': pointer += "~0"; break;
      case '/': pointer += "~1"; break;
      default: pointer += character;
    }
  }
}

Value resolve_pointer(Value root, std::string_view pointer) {
  if (pointer.empty()) return root;
  if (!pointer.starts_with('/')) return {};
  for (const auto token : text::split(pointer.substr(1), '/')) root = child_of(root, token);
  return root;
}

}  // namespace json
