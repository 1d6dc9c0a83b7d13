/*
 * Gathers the plain text below a node, without copying when a single literal holds it all and
 * otherwise in the caller's buffer, whose next use ends the result, and derives anchors from
 * headings.
 */
#include "markdown/projection/InlineText.h"

#include <algorithm>

#include "markdown/parser/SyntaxTree.h"
#include "text/Unicode.h"

namespace vostrela::markdown {
namespace {

bool is_text(cmark_node* node) {
  const cmark_node_type type = cmark_node_get_type(node);
  return type == CMARK_NODE_TEXT || type == CMARK_NODE_CODE;
}

}  // namespace

std::string_view extractText(cmark_node* node, std::string& buffer) {
  cmark_node* first = cmark_node_first_child(node);
  if (is_text(first) && cmark_node_next(first) == nullptr) return cmark_node_get_literal(first);
  buffer.clear();
  walk(node, [&](cmark_node* child) {
    if (!is_text(child)) return true;
    buffer += cmark_node_get_literal(child);
    return false;
  });
  return buffer;
}

std::string slugify(std::string_view heading) {
  std::string slug = text::to_lower(heading);
  // Spaces must become hyphens before the removal, which would drop them: "A & B" gives "a--b".
  std::ranges::replace(slug, ' ', '-');
  std::erase_if(slug, [](char character) {
    return !text::is_letter(character) && !text::is_digit(character) && character != '-';
  });
  return slug;
}

}  // namespace vostrela::markdown
