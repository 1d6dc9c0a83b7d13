#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "markdown/formats/MarkdownFormat.h"

namespace vostrela::markdown {

/// Chooses a document format. Letter case counts, and whatever is not known is generic.
struct FormatDetector {
  static std::unique_ptr<MarkdownFormat> fromName(std::string_view name);
  static std::unique_ptr<MarkdownFormat> detect(std::optional<std::string_view> source_path);

  /// What follows the last "/" or "\".
  static std::string_view extractFileName(std::string_view path);
};

}  // namespace vostrela::markdown
