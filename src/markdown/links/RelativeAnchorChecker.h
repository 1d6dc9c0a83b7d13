#pragma once

#include <span>
#include <string>

#include "markdown/links/BaseFolder.h"
#include "markdown/links/LinkInfo.h"
#include "markdown/parser/MarkdownParserFacade.h"
#include "spi/Diagnostic.h"
#include "text/StringSet.h"

namespace vostrela::markdown {

/// Reports the links into other Markdown files whose fragment names no heading there.
class RelativeAnchorChecker {
 public:
  explicit RelativeAnchorChecker(MarkdownParserFacade parser_facade)
      : parserFacade_(parser_facade) {}

  /// Reads each linked file once, and remembers nothing for the next call.
  spi::Diagnostics check(std::span<const LinkInfo> links, BaseFolder& base_folder) const;

 private:
  /// Of the headings outside lists. A file that cannot be read has none.
  text::StringSet anchorsInFile(const std::string& file) const;

  MarkdownParserFacade parserFacade_;
};

}  // namespace vostrela::markdown
