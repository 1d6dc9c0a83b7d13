#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// CommonMark with the tables of GitHub Flavored Markdown.
namespace gfm {

enum class Kind {
  Heading,
  Paragraph,
  CodeBlock,
  Table,
  TableRow,
  TableCell,
  Text,
  Code,
  SoftBreak,
  LineBreak,
  Other,
};

/// A node of the list that `parse` gives, in which its descendants come right after it. No walk
/// needs to recurse, however deep the document is.
struct Node {
  std::span<const Node> descendants() const { return {this + 1, descendantCount}; }
  std::vector<const Node*> children() const;

  Kind kind;
  int headingLevel = 0;
  std::size_t descendantCount = 0;
  /// Of text and code.
  std::string literal{};
};

/// The nodes in document order, the document itself first. cmark-gfm is opened on first use.
/// Throws IoError for a text that takes unreasonable memory or time.
std::vector<Node> parse(std::string_view text);

}  // namespace gfm
