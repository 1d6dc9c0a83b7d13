/*
 * Turns text into a document by parsing it, projecting the tree, and adding the text and tree to
 * the result; blank text gives no document.
 */
#include "html/HtmlDocumentEnricher.h"

#include "text/Unicode.h"

namespace vostrela::html {

std::optional<spi::Document> HtmlDocumentEnricher::enrich(
    std::string_view content, const std::optional<std::string>& source_path) const {
  if (text::is_blank(content)) return std::nullopt;
  const HtmlParseResult parsed = parserFacade_.parse(content, kDocumentMode);
  return projector_.project(parsed, source_path).enriched(content, parsed.document);
}

}  // namespace vostrela::html
