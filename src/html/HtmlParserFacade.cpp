/*
 * Builds the tree for a text and rewords the parser's IoError, so that every failure carries the
 * same prefix.
 */
#include "html/HtmlParserFacade.h"

#include <string>

#include "errors/Errors.h"

namespace vostrela::html {

void fail_to_parse(std::string_view reason) {
  throw errors::IoError("Failed to parse content as html: " + std::string(reason));
}

HtmlParseResult HtmlParserFacade::parse(std::string_view source, std::string_view mode) const {
  using htmltree::Mode;
  const bool is_fragment = mode == kFragmentMode;
  try {
    // The result's mode is one of the constants, never the caller's view, which might not live as
    // long.
    return {std::make_shared<htmltree::Tree>(source, is_fragment ? Mode::Fragment : Mode::Document),
            is_fragment ? kFragmentMode : kDocumentMode, source};
  } catch (const errors::IoError& limit) {
    fail_to_parse(limit.what());
  }
}

}  // namespace vostrela::html
