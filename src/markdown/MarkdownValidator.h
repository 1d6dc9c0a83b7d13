#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "markdown/formats/MarkdownFormat.h"
#include "markdown/links/ExternalLinkChecker.h"
#include "markdown/links/RelativeAnchorChecker.h"
#include "markdown/links/RelativeLinkChecker.h"
#include "markdown/projection/ProjectedText.h"
#include "spi/DiagnosticCollector.h"
#include "spi/Validator.h"

namespace vostrela::markdown {

/// Checks the structure, the lines and the links of a Markdown document, and then its format's
/// rules. The findings come in the order of the checks.
class MarkdownValidator final : public spi::Validator {
 public:
  /// Throws InvalidArgumentError unless the time-out is positive, also when nothing is to be
  /// probed.
  MarkdownValidator(std::int32_t line_length, std::string list_marker,
                    std::unique_ptr<MarkdownFormat> format, FrontmatterParser frontmatter_parser,
                    bool check_external_links, std::int32_t external_link_timeout,
                    std::int32_t external_link_rate_limit);

  spi::Diagnostics validate(const spi::Document& document) const override;

 private:
  spi::Diagnostics check(std::string_view raw, const spi::Document& projected,
                         const FrontmatterSummary& frontmatter) const;
  void checkFileLinks(const Projection& projection, const std::string& source_path,
                      spi::DiagnosticCollector& diagnostics) const;

  std::int32_t lineLength_;
  std::string listMarker_;
  std::unique_ptr<MarkdownFormat> format_;
  bool checkExternalLinks_;
  MarkdownParserFacade parserFacade_;
  RelativeLinkChecker relativeLinkChecker_;
  RelativeAnchorChecker relativeAnchorChecker_;
  mutable ExternalLinkChecker externalLinkChecker_;  // has its own lock
};

}  // namespace vostrela::markdown
