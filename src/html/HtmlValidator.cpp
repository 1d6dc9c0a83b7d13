#include "html/HtmlValidator.h"

#include "errors/Errors.h"

namespace vostrela::html {

spi::Diagnostics HtmlValidator::validate(const spi::Document& document) const {
  const auto content = document.rawContent();
  if (!content) return {};
  const HtmlParseResult parsed = parse(document, *content);
  spi::Diagnostics found;
  structureChecker_.check(parsed, *profile_, found);
  accessibilityChecker_.check(parsed, found);
  securityChecker_.check(parsed, *profile_, found);
  assetLinkChecker_.checkMissingLocalAssets(parsed, document, found);
  spi::sort_diagnostics(found);
  return found;
}

HtmlParseResult HtmlValidator::parse(const spi::Document& document,
                                     std::string_view content) const {
  const std::string_view mode = profile_->parserMode();
  const auto* kept = document.parseResult<SharedTree>();
  if (kept != nullptr && mode == kDocumentMode) return {*kept, kDocumentMode, content};
  try {
    return parserFacade_.parse(content, mode);
  } catch (const errors::IoError& failure) {
    // The text passed as a whole page, so nobody else is going to name the file.
    throw errors::IoError("failed to parse " + document.sourcePath().value_or("the text") + ": " +
                          failure.what());
  }
}

}  // namespace vostrela::html
