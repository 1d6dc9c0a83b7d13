#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "html/HtmlParseResult.h"
#include "spi/DiagnosticCollector.h"
#include "spi/Document.h"

namespace vostrela::html {

/// Finds references to local files that do not exist. It opens none of them.
class HtmlAssetLinkChecker {
 public:
  void checkMissingLocalAssets(const HtmlParseResult& parsed, const spi::Document& document,
                               spi::DiagnosticCollector& found) const;

 private:
  static std::optional<std::string> resolveBasePath(const spi::Document& document);
  static bool isAbsoluteOrSpecial(std::string_view reference);
  static std::string_view stripFragmentAndQuery(std::string_view reference);
};

}  // namespace vostrela::html
