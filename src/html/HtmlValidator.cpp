/*
 * Takes a document's raw text through parsing and then through four checkers that share one
 * collector, whose findings are sorted before they are returned. An I/O error from parsing or
 * checking is thrown again with the document's path in front.
 */
#include "html/HtmlValidator.h"

#include "errors/Errors.h"

namespace vostrela::html {

spi::Diagnostics HtmlValidator::validate(const spi::Document& document) const {
  const auto content = document.rawContent();
  // Without raw text there is nothing to check, and the result is an empty list, not an error.
  if (!content) return {};
  try {
    return check(parse(document, *content), document);
  } catch (const errors::IoError& failure) {
    // The text passed as a whole page, so nobody else is going to name the file.
    throw errors::IoError("failed to parse " + document.sourcePath().value_or("the text") + ": " +
                          failure.what());
  }
}

spi::Diagnostics HtmlValidator::check(const HtmlParseResult& parsed,
                                      const spi::Document& document) const {
  spi::DiagnosticCollector found;
  structureChecker_.check(parsed, *profile_, found);
  accessibilityChecker_.check(parsed, found);
  securityChecker_.check(parsed, *profile_, found);
  assetLinkChecker_.checkMissingLocalAssets(parsed, document, found);
  spi::Diagnostics diagnostics = std::move(found).take();
  spi::sort_diagnostics(diagnostics);
  return diagnostics;
}

HtmlParseResult HtmlValidator::parse(const spi::Document& document,
                                     std::string_view content) const {
  const std::string_view mode = profile_->parserMode();
  const auto* kept = document.parseResult<SharedTree>();
  // A tree kept with the document saves a second parse, but it stands for document mode only.
  // Under any other parser mode the text is parsed anew.
  if (kept != nullptr && mode == kDocumentMode) return {*kept, kDocumentMode, content};
  return parserFacade_.parse(content, mode);
}

}  // namespace vostrela::html
