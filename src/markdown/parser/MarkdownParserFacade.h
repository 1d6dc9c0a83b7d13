#pragma once

#include <string_view>
#include <utility>

#include "markdown/parser/FrontmatterParser.h"
#include "markdown/parser/SyntaxTree.h"

namespace vostrela::markdown {

/// One parsed text. Valid as long as that text is.
struct MarkdownParseResult {
  std::string_view rawContent;
  FrontmatterResult frontmatter;
  /// Of the body alone, so its lines count from there.
  SyntaxTree bodyDocument;
};

/// Parses a Markdown text: the frontmatter as YAML, the rest as CommonMark.
class MarkdownParserFacade {
 public:
  explicit MarkdownParserFacade(FrontmatterParser frontmatter_parser)
      : frontmatterParser_(frontmatter_parser) {}

  /// No text is malformed, but see SyntaxTree for its limit.
  MarkdownParseResult parse(std::string_view raw) const {
    FrontmatterResult frontmatter = frontmatterParser_.parse(raw);
    SyntaxTree body(frontmatter.body);
    return {raw, std::move(frontmatter), std::move(body)};
  }

 private:
  FrontmatterParser frontmatterParser_;
};

}  // namespace vostrela::markdown
