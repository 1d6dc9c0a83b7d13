/*
 * Walks the inline nodes of a paragraph and its source side by side, with brackets as the common
 * measure. Locator keeps the source not yet passed in rest_, and nodes take off as many brackets
 * as they account for. A link's opening is therefore the next bracket left when the walk enters
 * it. Nodes must come in document order, since rest_ only shrinks.
 */
#include "markdown/parser/LinkLocator.h"

#include <algorithm>
#include <charconv>
#include <utility>

#include "markdown/parser/LinkSyntax.h"
#include "markdown/parser/SyntaxTree.h"

namespace vostrela::markdown {
namespace {

bool is_bracket(int code) { return code == '[' || code == ']' || code == '<'; }

/// Whether the text after an "&" makes it a character reference for a bracket.
bool names_bracket(std::string_view name) {
  if (!name.starts_with('#')) {
    constexpr std::string_view kNames[] = {"lt;",   "LT;",     "nvlt;",  "lsqb;",
                                           "rsqb;", "lbrack;", "rbrack;"};
    return std::ranges::any_of(kNames, [&](auto known) { return name.starts_with(known); });
  }
  const bool is_hex = name.starts_with("#x") || name.starts_with("#X");
  // The window holds the most digits allowed, six hexadecimal or seven decimal, and the semicolon.
  // "&#91;" and "&#x5B;" both give 91, the code of "[".
  const std::string_view digits = is_hex ? name.substr(2, 7) : name.substr(1, 8);
  int code = 0;
  const char* end = std::from_chars(digits.begin(), digits.end(), code, is_hex ? 16 : 10).ptr;
  return end != digits.end() && *end == ';' && is_bracket(code);
}

/// Removes source text up to and with its next bracket, however that is spelt. Null without one.
const char* take_bracket(std::string_view& source) {
  for (std::size_t at = 0; at < source.size(); ++at) {
    const char character = source[at];
    if (is_bracket(character) || (character == '&' && names_bracket(source.substr(at + 1)))) {
      const char* bracket = &source[at];
      source.remove_prefix(at + 1);
      return bracket;
    }
    // An escaped bracket still stands in the decoded text, so it counts. Another escaped character
    // is passed over, so that "\&lt;" is not taken for a reference.
    if (character == '\\' && at + 1 < source.size() && !is_bracket(source[at + 1])) ++at;
  }
  source.remove_prefix(source.size());
  return nullptr;
}

/// Follows the nodes of one paragraph through its source.
class Locator {
 public:
  explicit Locator(std::string_view source) : rest_(source) {}

  bool enter(cmark_node* node) {
    switch (cmark_node_get_type(node)) {
      case CMARK_NODE_TEXT: passText(cmark_node_get_literal(node)); return false;
      case CMARK_NODE_CODE:
      case CMARK_NODE_HTML_INLINE: passVerbatim(cmark_node_get_literal(node)); return false;
      case CMARK_NODE_LINK: return enterLink(node);
      case CMARK_NODE_IMAGE: take_bracket(rest_); return true;
      default: return true;
    }
  }

  void leave(cmark_node* node) {
    const cmark_node_type type = cmark_node_get_type(node);
    if (type != CMARK_NODE_LINK && type != CMARK_NODE_IMAGE) return;
    take_bracket(rest_);
    // The destination, title or label is in no child node, so its brackets must go here, as in
    // "[a](b[1])", or later counts would be off.
    rest_.remove_prefix(link_tail_size(rest_));
  }

  std::vector<LocatedLink> links;

 private:
  void passText(std::string_view decoded) {
    for (auto count = std::ranges::count_if(decoded, is_bracket); count > 0; --count) {
      take_bracket(rest_);
    }
  }

  void passVerbatim(std::string_view literal) {
    while (take_bracket(literal) != nullptr) take_bracket(rest_);
  }

  bool enterLink(cmark_node* link) {
    const char* opening = take_bracket(rest_);
    links.push_back({link, opening != nullptr ? opening : rest_.data()});
    const bool is_autolink = opening != nullptr && *opening == '<';
    // An autolink's address may hold brackets of its own, so the source is passed up to ">" and
    // the text below the link is not entered. The walk then does not call leave for it either.
    if (is_autolink) rest_.remove_prefix(std::min(rest_.find('>'), rest_.size()));
    return !is_autolink;
  }

  std::string_view rest_;
};

}  // namespace

std::vector<LocatedLink> locate_links(cmark_node* paragraph, std::string_view source) {
  Locator locator(source);
  walk(
      paragraph, [&](cmark_node* node) { return locator.enter(node); },
      [&](cmark_node* node) { locator.leave(node); });
  // A member is not moved implicitly on return.
  return std::move(locator.links);
}

}  // namespace vostrela::markdown
