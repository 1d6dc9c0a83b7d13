#pragma once

#include <cmark.h>

#include <cstdint>
#include <string_view>
#include <vector>

namespace vostrela::markdown {

/// Reads from a parsed text what cmark does not tell about its nodes, or tells wrongly. Lines count
/// from 1 and end as in CommonMark, so also at a lone carriage return.
class BodySource {
 public:
  struct Link {
    cmark_node* node;
    int line;
  };

  explicit BodySource(std::string_view body);

  std::size_t lineCount() const { return lineStarts_.size(); }

  /// For a paragraph or a heading, the first line after the link definitions that it begins with.
  int firstLineOf(cmark_node* block) const;

  /// In document order, each with the line of its opening bracket.
  std::vector<Link> linksOf(cmark_node* paragraph) const;

  std::string_view bulletOf(cmark_node* list) const;
  bool isFenced(cmark_node* code_block) const;

 private:
  std::size_t startOfLine(int line) const;
  /// The line of a character that lies on the line `from` or a later one.
  int lineOf(const char* character, int from) const;
  /// From the block's first character to the end of that line, with the line end.
  std::string_view sourceOf(cmark_node* block, int last_line) const;
  std::string_view textOf(cmark_node* block) const;
  int lastTextLineOf(cmark_node* block) const;

  std::string_view body_;
  std::vector<std::uint32_t> lineStarts_;
};

}  // namespace vostrela::markdown
