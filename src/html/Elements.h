#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "htmltree/Selection.h"
#include "spi/Diagnostic.h"

// What the projection and the checkers must agree on, since findings index the projection's lists.
namespace vostrela::html {

using htmltree::Element;
using htmltree::Selection;

inline constexpr std::string_view kNodesPath = "$.document.nodes";

/// 1 to 6, or 0 for an element that is no heading.
inline int heading_level(const Element& element) {
  const std::string_view tag = element.tag();
  return tag.size() == 2 && tag[0] == 'h' && tag[1] >= '1' && tag[1] <= '6' ? tag[1] - '0' : 0;
}

inline bool is_link(const Element& element) {
  return (element.tag() == "a" || element.tag() == "link") && element.has("href");
}

/// As the WHATWG URL parser sees it: without leading spaces and controls, tabs and line breaks.
/// The security check reports such a URL, so the asset check must not take it for a file.
bool is_javascript_url(std::string_view url);

/// The text of the first title element; empty when there is none.
std::string_view title_of(const htmltree::Tree& tree);

/// The text without the white space around it, in lower case.
std::string folded(std::string_view text);

/// The start tag, or (1, 1, 1, 1) for an element without a position.
spi::SourceRange rangeFor(const Element& element);

/// "$.document.<list>[<index>]".
std::string entry_path(std::string_view list, std::size_t index);

/// A finding at the element's start tag.
spi::Diagnostic finding(spi::Severity severity, std::string_view code, std::string message,
                        std::string_view path, const Element& element);

}  // namespace vostrela::html
