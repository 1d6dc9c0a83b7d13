#pragma once

#include "markdown/parser/MarkdownParserFacade.h"
#include "spi/FormatProjector.h"

namespace vostrela::markdown {

/// Projects the frontmatter and the headings, lists, paragraphs and fenced code of a text.
class MarkdownProjector final : public spi::FormatProjector<MarkdownParseResult> {
 public:
  /// Throws json::LimitError for a projection that would be too deep.
  spi::Document project(const MarkdownParseResult& parse_result,
                        const std::optional<std::string>& source_path) const override;
};

}  // namespace vostrela::markdown
