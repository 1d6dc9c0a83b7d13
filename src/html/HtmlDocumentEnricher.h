#pragma once

#include "html/HtmlParserFacade.h"
#include "html/HtmlProjector.h"
#include "spi/DocumentEnricher.h"
#include "spi/Formats.h"

namespace vostrela::html {

/// Builds every HTML document, always from a parse of a whole page, which the document keeps.
class HtmlDocumentEnricher final : public spi::DocumentEnricher {
 public:
  std::optional<spi::Document> enrich(std::string_view content,
                                      const std::optional<std::string>& source_path) const override;
  std::string format() const override { return std::string(spi::Formats::kHtml); }

 private:
  HtmlParserFacade parserFacade_;
  HtmlProjector projector_;
};

}  // namespace vostrela::html
