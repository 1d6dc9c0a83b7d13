/*
 * Answers questions about lines and source text from the body itself and a table of line starts
 * made once in the constructor. The queries turn a node's line and column into a piece of the
 * body, then strip link definitions from it or look at its first characters. Those pieces are
 * views, so their addresses can be turned back into lines, and the body must outlive the object.
 */
#include "markdown/parser/BodySource.h"

#include <algorithm>

#include "markdown/parser/LinkLocator.h"
#include "markdown/parser/LinkSyntax.h"
#include "markdown/parser/SyntaxTree.h"
#include "text/Unicode.h"
#include "text/Utf8.h"

namespace vostrela::markdown {
namespace {

constexpr auto kNone = std::string_view::npos;

bool is_underline(std::string_view line) {
  line = text::trim(line.substr(std::min(line.find_first_not_of("> \t"), line.size())));
  return line.find_first_not_of('=') == kNone || line.find_first_not_of('-') == kNone;
}

bool has_link(cmark_node* paragraph) {
  bool found = false;
  walk(paragraph, [&](cmark_node* node) {
    // The walk cannot be stopped, so once a link is found the flag stays set and no further node
    // is entered.
    found = found || cmark_node_get_type(node) == CMARK_NODE_LINK;
    return !found;
  });
  return found;
}

}  // namespace

BodySource::BodySource(std::string_view body) : body_(body), lineStarts_{0} {
  // cmark's columns do not count the mark.
  if (body.starts_with(text::kByteOrderMark)) lineStarts_[0] = text::kByteOrderMark.size();
  std::size_t line_feed = body.find('\n');
  std::size_t carriage_return = body.find('\r');
  while (line_feed != kNone || carriage_return != kNone) {
    // Each mark is searched again only once it is passed, so the body is scanned once for each. In
    // "a\r\nb\rc" the pair at 1 and 2 gives the start 3, and the lone return at 4 gives 5.
    const bool is_pair = carriage_return != kNone && carriage_return + 1 == line_feed;
    const std::size_t start = (is_pair ? line_feed : std::min(line_feed, carriage_return)) + 1;
    lineStarts_.push_back(static_cast<std::uint32_t>(start));
    if (line_feed < start) line_feed = body.find('\n', start);
    if (carriage_return < start) carriage_return = body.find('\r', start);
  }
}

int BodySource::firstLineOf(cmark_node* block) const {
  const int line = cmark_node_get_start_line(block);
  // Only a text that begins with a bracket can begin with a definition, so others skip the scan.
  if (!sourceOf(block, line).starts_with('[')) return line;
  return lineOf(textOf(block).data(), line);
}

std::vector<BodySource::Link> BodySource::linksOf(cmark_node* paragraph) const {
  std::vector<Link> links;
  if (!has_link(paragraph)) return links;
  int line = cmark_node_get_start_line(paragraph);
  for (const auto& [node, opening] : locate_links(paragraph, textOf(paragraph))) {
    line = lineOf(opening, line);
    // A link whose bracket was not found is placed at the end of the source, which can count as
    // the next line.
    links.push_back({node, std::min(line, lastTextLineOf(paragraph))});
  }
  return links;
}

std::string_view BodySource::bulletOf(cmark_node* list) const {
  return sourceOf(list, cmark_node_get_start_line(list)).substr(0, 1);
}

bool BodySource::isFenced(cmark_node* code_block) const {
  if (*cmark_node_get_fence_info(code_block) != '\0') return true;
  const std::string_view source = sourceOf(code_block, cmark_node_get_start_line(code_block));
  if (!source.starts_with("```") && !source.starts_with("~~~")) return false;
  // Indented code can start like a fence, but then that line is its content too. In a fenced block
  // the same line again would be the closing fence.
  const std::string_view fence = source.substr(0, source.find_first_not_of(source.front()));
  if (!text::is_blank(source.substr(fence.size()))) return false;
  const std::string_view content = cmark_node_get_literal(code_block);
  return text::strip_trailing(content.substr(0, content.find('\n'))) != fence;
}

std::size_t BodySource::startOfLine(int line) const {
  const auto index = static_cast<std::size_t>(line - 1);
  // Lines past the last one start at the end of the body, so "up to the next line" works for the
  // last line too.
  return index < lineStarts_.size() ? lineStarts_[index] : body_.size();
}

int BodySource::lineOf(const char* character, int from) const {
  const auto offset = static_cast<std::size_t>(character - body_.data());
  auto line = static_cast<std::size_t>(from);
  while (line < lineStarts_.size() && lineStarts_[line] <= offset) ++line;
  return static_cast<int>(line);
}

std::string_view BodySource::sourceOf(cmark_node* block, int last_line) const {
  const std::size_t end = startOfLine(last_line + 1);
  const std::size_t start = startOfLine(cmark_node_get_start_line(block)) +
                            static_cast<std::size_t>(cmark_node_get_start_column(block) - 1);
  return body_.substr(0, end).substr(std::min(start, end));
}

std::string_view BodySource::textOf(cmark_node* block) const {
  std::string_view source = sourceOf(block, lastTextLineOf(block));
  while (const std::size_t size = definition_size(source)) source.remove_prefix(size);
  return source;
}

int BodySource::lastTextLineOf(cmark_node* block) const {
  const int end = cmark_node_get_end_line(block);
  if (cmark_node_get_type(block) != CMARK_NODE_HEADING) return end;
  // A setext heading ends on the line after its underline, if the text has one.
  const std::size_t start = startOfLine(end - 1);
  return is_underline(body_.substr(start, startOfLine(end) - start)) ? end - 2 : end - 1;
}

}  // namespace vostrela::markdown
