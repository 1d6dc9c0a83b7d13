/*
 * Builds the path from the root down: each location asks its parent for the text so far and
 * appends its own step, with names quoted and escaped.
 */
#include "jsonpath/Location.h"

namespace jsonpath {
namespace {

void append_escaped(std::string& path, char character) {
  constexpr std::string_view kEscaped = "\b\f\n\r\t'\\";
  // Parallel to kEscaped: a newline is at 2 in both and gives "\n".
  constexpr std::string_view kLetters = "bfnrt'\\";
  constexpr std::string_view kHexDigits = "0123456789abcdef";
  if (const std::size_t at = kEscaped.find(character); at != std::string_view::npos) {
    path += {'\\', kLetters[at]};
  } else if (static_cast<unsigned char>(character) < 0x20) {
    path += {'\\', 'u', '0', '0', kHexDigits[character >> 4], kHexDigits[character & 0xF]};
  } else {
    path += character;
  }
}

}  // namespace

std::string Location::normalized() const {
  if (parent == nullptr) return "$";
  std::string path = parent->normalized();
  if (index) return std::move(path) + '[' + std::to_string(*index) + ']';
  path += "['";
  for (const char character : name) append_escaped(path, character);
  return std::move(path) + "']";
}

}  // namespace jsonpath
