/*
 * Recovers from the source text what gumbo's output leaves out or alters: start tags, names of
 * unknown tags, attribute prefixes and characters that it replaced by U+FFFD. For the last,
 * restored_value pairs each U+FFFD in a value with its origin, which next_replaced finds by
 * scanning the source forward.
 */
#include "SourceForms.h"

#include <charconv>
#include <cstdint>
#include <cstring>

#include "text/Unicode.h"
#include "text/Utf8.h"

namespace htmltree {
namespace {

constexpr std::string_view kReplacement = "\uFFFD";

// gumbo counts an ignored "</>" as the start of the next token.
std::string_view tag_text(const GumboElement& element) {
  std::string_view tag(element.original_tag.data, element.original_tag.length);
  while (tag.starts_with("</>")) tag.remove_prefix(3);
  return tag;
}

bool is_control_or_noncharacter(char32_t code) {
  // NUL is left out because it stays U+FFFD, unlike the other controls.
  if (code < 0x20) return code != 0 && code != '\t' && code != '\n' && code != '\f' && code != '\r';
  // The mask finds the last two codes of every plane, such as 0x1FFFE and 0x1FFFF.
  return (code >= 0x7F && code <= 0x9F) || (code >= 0xFDD0 && code <= 0xFDEF) ||
         (code & 0xFFFE) == 0xFFFE;
}

/// Advances past the origin of the next U+FFFD, and returns what a browser makes of it.
std::string_view next_replaced(std::string_view& source) {
  while (!source.empty()) {
    const std::string_view rest = source;
    const auto [code, size] = text::first_character(rest);
    source.remove_prefix(size);
    if (is_control_or_noncharacter(code)) return rest.substr(0, size);
    // For a reference only the "&" has been consumed here. The rest, such as "#0;", holds no
    // origin, so the next call passes over it.
    if (code == 0 || code == 0xFFFD || starts_with_reference_to_replacement(rest)) break;
  }
  return kReplacement;
}

}  // namespace

bool starts_with_reference_to_replacement(std::string_view source) {
  if (!source.starts_with("&#")) return false;
  const bool is_hex = source.starts_with("&#x") || source.starts_with("&#X");
  source.remove_prefix(is_hex ? 3 : 2);
  std::uint32_t code = 0;  // stays 0 when the number is out of range
  const auto result = std::from_chars(source.begin(), source.end(), code, is_hex ? 16 : 10);
  if (result.ec == std::errc::invalid_argument) return false;
  // "&#0;", "&#xD800;" and "&#x110000;" all count, and so does "&#99999999999;", which does not
  // fit 32 bits and leaves 0.
  return code == 0 || code == 0xFFFD || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF;
}

// Empty for copies of a formatting element, which would otherwise repeat the tag of their
// original.
std::string_view own_start_tag(const GumboNode& element) {
  constexpr int kCopied =
      GUMBO_INSERTION_RECONSTRUCTED_FORMATTING_ELEMENT | GUMBO_INSERTION_ADOPTION_AGENCY_CLONED;
  // The flags combine to values beyond the enumeration's range.
  int flags = 0;
  std::memcpy(&flags, &element.parse_flags, sizeof flags);
  return (flags & kCopied) != 0 ? std::string_view() : tag_text(element.v.element);
}

std::string unknown_tag_name(const GumboElement& element) {
  const std::string_view tag = tag_text(element);
  if (tag.empty()) return "";
  // In "<Foo-Bar a>" the space is at 8, so 7 characters from 1 on give "foo-bar". Without a
  // delimiter the count is huge and substr stops at the end.
  return text::to_lower(tag.substr(1, tag.find_first_of("\t\n\f\r />") - 1));
}

std::string_view name_prefix(const GumboAttribute& attribute) {
  switch (attribute.attr_namespace) {
    case GUMBO_ATTR_NAMESPACE_XLINK: return "xlink:";
    case GUMBO_ATTR_NAMESPACE_XML: return "xml:";
    case GUMBO_ATTR_NAMESPACE_XMLNS:
      // The attribute "xmlns" itself takes no prefix, while "xlink" in this namespace becomes
      // "xmlns:xlink".
      return attribute.name == std::string_view("xmlns") ? "" : "xmlns:";
    default: return "";
  }
}

// Returns nothing when the value has no U+FFFD and can be used as it is.
std::optional<std::string> restored_value(const GumboAttribute& attribute) {
  std::string_view value = attribute.value;
  auto at = value.find(kReplacement);
  if (at == std::string_view::npos) return std::nullopt;
  std::string_view source(attribute.original_value.data, attribute.original_value.length);
  std::string restored;
  for (; at != std::string_view::npos; at = value.find(kReplacement)) {
    restored.append(value.substr(0, at)).append(next_replaced(source));
    value.remove_prefix(at + kReplacement.size());
  }
  return restored.append(value);
}

}  // namespace htmltree
