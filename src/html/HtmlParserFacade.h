#pragma once

#include <string_view>

#include "html/HtmlParseResult.h"

namespace vostrela::html {

/// Throws the IoError of a page that is beyond a limit.
[[noreturn]] void fail_to_parse(std::string_view reason);

/// Parses a whole document, or the content of a body element.
class HtmlParserFacade {
 public:
  /// Any mode but "fragment" is "document". Malformed markup is repaired; only markup that is
  /// beyond the parser's limits throws IoError.
  HtmlParseResult parse(std::string_view source, std::string_view mode) const;
};

}  // namespace vostrela::html
