#pragma once

#include <memory>
#include <string_view>

#include "htmltree/Tree.h"

namespace vostrela::html {

inline constexpr std::string_view kDocumentMode = "document";
inline constexpr std::string_view kFragmentMode = "fragment";

using SharedTree = std::shared_ptr<const htmltree::Tree>;

/// A parsed text.
struct HtmlParseResult {
  SharedTree document;
  /// One of the two modes above.
  std::string_view mode;
  /// A view of the caller's text; the tree does not depend on it.
  std::string_view source;

  bool operator==(const HtmlParseResult&) const = default;
};

}  // namespace vostrela::html
