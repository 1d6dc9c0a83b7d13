#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "markdown/parser/MarkdownParserFacade.h"
#include "spi/Document.h"

namespace vostrela::markdown {

/// What the validator needs of a parse and does not find in the projection.
struct FrontmatterSummary {
  int bodyStartLine;
  std::optional<std::string> errorMessage;
};

/// What remains of a parse once its syntax tree, many times the size of the text, is dropped.
struct ProjectedText {
  spi::Document projection;
  FrontmatterSummary frontmatter;
};

/// Parses and projects. Throws IoError for a text that is beyond the limits of either step.
ProjectedText project_text(const MarkdownParserFacade& parser, std::string_view raw,
                           const std::optional<std::string>& source_path);

}  // namespace vostrela::markdown
