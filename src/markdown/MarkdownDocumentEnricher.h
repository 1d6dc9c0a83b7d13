#pragma once

#include "spi/DocumentEnricher.h"
#include "spi/Formats.h"

namespace vostrela::markdown {

/// Makes the document of a Markdown text, which the validator need not parse again.
class MarkdownDocumentEnricher final : public spi::DocumentEnricher {
 public:
  /// Throws IoError for a text that nests too deeply or needs too much memory or time.
  std::optional<spi::Document> enrich(std::string_view content,
                                      const std::optional<std::string>& source_path) const override;
  std::string format() const override { return std::string(spi::Formats::kMarkdown); }
};

}  // namespace vostrela::markdown
