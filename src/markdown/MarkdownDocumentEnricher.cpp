/*
 * Projects a Markdown text and keeps the frontmatter summary with the resulting document;
 * MarkdownValidator looks for that summary to skip its own projection.
 */
#include "markdown/MarkdownDocumentEnricher.h"

#include <utility>

#include "markdown/projection/ProjectedText.h"
#include "text/Unicode.h"

namespace vostrela::markdown {

std::optional<spi::Document> MarkdownDocumentEnricher::enrich(
    std::string_view content, const std::optional<std::string>& source_path) const {
  // Blank text gives no document at all, rather than an empty one.
  if (text::is_blank(content)) return std::nullopt;
  const MarkdownParserFacade parser{FrontmatterParser()};
  auto [projection, frontmatter] = project_text(parser, content, source_path);
  return std::move(projection).enriched(content, std::move(frontmatter));
}

}  // namespace vostrela::markdown
