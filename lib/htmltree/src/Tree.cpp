#include "htmltree/Tree.h"

#include <algorithm>

#include "GuardedParse.h"
#include "TreeBuilder.h"
#include "text/Utf8.h"

namespace htmltree {
namespace {

/// The three parts in one piece, followed by a NUL.
std::string_view join_terminated(memory::Arena& arena, std::string_view before,
                                 std::string_view markup, std::string_view after) {
  char* const start = arena.allocateText(before.size() + markup.size() + after.size() + 1);
  char* end = start;
  for (const std::string_view part : {before, markup, after}) end += part.copy(end, part.size());
  *end = '\0';
  return {start, end};
}

}  // namespace

Tree::Tree(std::string_view source, Mode mode) {
  const std::string_view before = mode == Mode::Fragment ? "<html><head></head><body>" : "";
  const std::string_view after = mode == Mode::Fragment ? "</body></html>" : "";
  // Taken for text, a byte-order mark would void the doctype and push the head into the body.
  const std::string_view markup = text::without_byte_order_mark(source);
  const bool needs_no_copy =
      mode == Mode::Document && (markup.ends_with('\n') || markup.ends_with('>'));
  memory::Arena scratch;
  const std::string_view parsed =
      needs_no_copy ? markup : join_terminated(scratch, before, markup, after);
  const GuardedParse parse(parsed);
  TreeBuilder builder(arena_, parsed, parsed.substr(before.size(), markup.size()));
  elements_ = builder.build(parse.root());
}

const Element* Tree::first(std::string_view tag) const {
  const auto found = std::ranges::find(elements_, tag, &Element::tag);
  return found == elements_.end() ? nullptr : &*found;
}

}  // namespace htmltree
