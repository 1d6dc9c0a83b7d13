#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include "html/HtmlParseResult.h"
#include "spi/Diagnostic.h"
#include "spi/Document.h"

namespace vostrela::html {

/// Finds references to local files that do not exist. It opens none of them.
class HtmlAssetLinkChecker {
 public:
  void checkMissingLocalAssets(const HtmlParseResult& parsed, const spi::Document& document,
                               spi::Diagnostics& found) const;

 private:
  static std::optional<std::filesystem::path> resolveBasePath(const spi::Document& document);
  static bool isAbsoluteOrSpecial(std::string_view reference);
  static std::string_view stripFragmentAndQuery(std::string_view reference);
};

}  // namespace vostrela::html
