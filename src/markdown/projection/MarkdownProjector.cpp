/*
 * Builds a JSON document from a parsed Markdown text and records source lines for its blocks and
 * links. Projecting does one run: finish starts at the root of the tree, and blocks, list and item
 * call one another for nested content. Unfinished arrays share one stack, elements_, on which a
 * method notes where its array starts and takeArray cuts it off again. BodySource supplies lines
 * within the body, and the range builder is told where the body starts.
 */
#include "markdown/projection/MarkdownProjector.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "json/Builder.h"
#include "json/Nesting.h"
#include "markdown/parser/BodySource.h"
#include "markdown/projection/InlineText.h"
#include "markdown/projection/MarkdownSourceMapBuilder.h"
#include "markdown/projection/Projection.h"
#include "spi/Formats.h"
#include "text/Unicode.h"

namespace vostrela::markdown {
namespace {

using json::Value;

/// One projection under way. A `depth` is the number of containers around the value being made.
class Projecting {
 public:
  explicit Projecting(const MarkdownParseResult& parsed)
      : parsed_(parsed),
        source_(parsed.frontmatter.body),
        ranges_(parsed.frontmatter.bodyStartLine, expectedObjects()) {
    elements_.reserve(expectedObjects());
  }

  // Callable only on an rvalue, as it moves the ranges out: one object makes one document.
  spi::Document finish(const std::optional<std::string>& source_path) && {
    // The values of "blocks" and "frontmatter" lie in the document object, which lies in the root
    // object.
    constexpr std::size_t kMemberDepth = 2;
    const Value document = object({
        {"blocks", blocks(parsed_.bodyDocument.root(), kMemberDepth)},
        {"frontmatter", frontmatter(kMemberDepth)},
    });
    const json::Tree tree = builder_.finish(object({{"document", document}}));
    return {tree, spi::Formats::kMarkdown, source_path, std::move(ranges_).build(tree)};
  }

 private:
  /// Enough for most texts. Room that stays unused costs no memory, while growing does.
  std::size_t expectedObjects() const {
    return std::min<std::size_t>(source_.lineCount(), 1 << 20);
  }

  Value frontmatter(std::size_t depth) {
    if (!parsed_.frontmatter.data) return Value::null();
    // The value belongs to another tree, so it is copied into this builder, and the range is
    // recorded for the copy.
    const Value copy = builder_.copy(parsed_.frontmatter.data->root(), depth);
    ranges_.putFrontmatter(copy);
    return copy;
  }

  Value blocks(cmark_node* parent, std::size_t depth) {
    // `depth` counts what is around the array; the array itself is one level more, and a block in
    // it two.
    json::check_nesting(depth + 1);
    const std::size_t first = elements_.size();
    walk(parent, [&](cmark_node* node) {
      // Quotes make no value of their own: the walk goes into them, and their blocks join the same
      // array.
      if (cmark_node_get_type(node) == CMARK_NODE_BLOCK_QUOTE) return true;
      // Nested lists and links use elements_ while this runs and leave it as it was, so the push
      // below lands in this array.
      const Value projected = block(node, depth + 1);
      if (projected.isMissing()) return false;
      json::check_nesting(depth + 2);
      ranges_.put(projected, source_.firstLineOf(node));
      elements_.push_back(projected);
      // Paragraphs within a quote fail the parent test and so are not part of an item's text.
      if (cmark_node_get_type(node) == CMARK_NODE_PARAGRAPH && cmark_node_parent(node) == parent) {
        itemTexts_.push_back(projected["text"]);
      }
      return false;
    });
    return takeArray(first);
  }

  Value block(cmark_node* node, std::size_t depth) {
    switch (cmark_node_get_type(node)) {
      case CMARK_NODE_HEADING: return heading(node);
      case CMARK_NODE_LIST: return list(node, depth);
      case CMARK_NODE_PARAGRAPH: return paragraph(node, depth);
      // The missing value makes blocks leave the node out, here for indented code.
      case CMARK_NODE_CODE_BLOCK: return source_.isFenced(node) ? codeBlock(node) : Value();
      default: return {};
    }
  }

  Value heading(cmark_node* node) {
    const Value text = textOf(node);
    return object({
        {"type", Value::borrowed("heading")},
        {"level", Value::integer(cmark_node_get_heading_level(node))},
        {"text", text},
        {"anchor", builder_.string(slugify(text.asString()))},
    });
  }

  Value list(cmark_node* node, std::size_t depth) {
    const bool ordered = cmark_node_get_list_type(node) == CMARK_ORDERED_LIST;
    const char* delimiter = cmark_node_get_list_delim(node) == CMARK_PAREN_DELIM ? ")" : ".";
    const std::size_t first = elements_.size();
    walk(node, [&](cmark_node* child) {
      // The items array lies between the list and the item, hence two levels more.
      elements_.push_back(item(child, depth + 2));
      return false;
    });
    return object({
        {"type", Value::borrowed("list")},
        {"ordered", Value::boolean(ordered)},
        {"marker", builder_.string(ordered ? delimiter : source_.bulletOf(node))},
        {"startNumber", ordered ? Value::integer(cmark_node_get_list_start(node)) : Value()},
        {"items", takeArray(first)},
    });
  }

  Value item(cmark_node* node, std::size_t depth) {
    const std::size_t first = itemTexts_.size();
    const Value children = blocks(node, depth + 1);
    // Nested items have cut their own texts off by now, so from `first` on there are just the
    // paragraphs directly in this item.
    const Value text = joined(std::span(itemTexts_).subspan(first));
    itemTexts_.resize(first);
    return object({{"text", text}, {"blocks", children}});
  }

  Value joined(std::span<const Value> texts) {
    // A single text is reused as it is; no text at all gives the empty string.
    if (texts.size() == 1) return texts.front();
    buffer_.clear();
    for (const Value& text : texts) {
      if (!buffer_.empty()) buffer_ += '\n';
      buffer_ += text.asString();
    }
    return builder_.string(buffer_);
  }

  Value paragraph(cmark_node* node, std::size_t depth) {
    return object({
        {"type", Value::borrowed("paragraph")},
        {"text", textOf(node)},
        {"links", links(node, depth + 1)},
    });
  }

  Value links(cmark_node* paragraph, std::size_t depth) {
    json::check_nesting(depth + 1);
    const std::size_t first = elements_.size();
    for (const auto& [node, line] : source_.linksOf(paragraph)) {
      const std::string_view target = cmark_node_get_url(node);
      if (text::is_blank(target)) continue;
      json::check_nesting(depth + 2);
      elements_.push_back(link(node, target));
      ranges_.put(elements_.back(), line);
    }
    return takeArray(first);
  }

  Value link(cmark_node* node, std::string_view target) {
    return object({
        {"target", builder_.string(target)},
        {"text", textOf(node)},
        {"kind", Value::borrowed(link_kind(target))},
    });
  }

  Value codeBlock(cmark_node* node) {
    return object({
        {"type", Value::borrowed("code-block")},
        {"language", builder_.string(cmark_node_get_fence_info(node))},
        {"content", builder_.string(cmark_node_get_literal(node))},
    });
  }

  Value object(std::initializer_list<json::Member> members) {
    return builder_.objectWithBorrowedNames(members);
  }

  Value textOf(cmark_node* node) { return builder_.string(extractText(node, buffer_)); }

  Value takeArray(std::size_t first) {
    // With the elements A, B, x, y and `first` 2, the new array gets x and y, while A and B stay
    // for the arrays around it.
    const Value array = builder_.array(std::span(elements_).subspan(first));
    elements_.resize(first);
    return array;
  }

  const MarkdownParseResult& parsed_;
  // Must be declared before ranges_, whose initializer calls expectedObjects and so reads source_.
  BodySource source_;
  json::Builder builder_;
  MarkdownSourceMapBuilder ranges_;
  // The elements of all open arrays and the paragraph texts of all open items, innermost last.
  std::vector<Value> elements_;
  std::vector<Value> itemTexts_;
  std::string buffer_;
};

}  // namespace

spi::Document MarkdownProjector::project(const MarkdownParseResult& parse_result,
                                         const std::optional<std::string>& source_path) const {
  return Projecting(parse_result).finish(source_path);
}

}  // namespace vostrela::markdown
