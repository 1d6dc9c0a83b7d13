#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "spi/Document.h"
#include "spi/ProjectionSourceMap.h"

namespace vostrela::markdown {

inline constexpr std::string_view kInternalAnchor = "internal-anchor";
inline constexpr std::string_view kExternal = "external";
inline constexpr std::string_view kRelative = "relative";

/// One of the three above.
std::string_view link_kind(std::string_view target);

/// The objects of a projection by their type, in document order with those in list items. Valid as
/// long as the document is.
class Projection {
 public:
  explicit Projection(const spi::Document& document);

  std::span<const json::Value> headings() const { return headings_; }
  std::span<const json::Value> lists() const { return lists_; }
  std::span<const json::Value> codeBlocks() const { return codeBlocks_; }
  std::span<const json::Value> links() const { return links_; }

  /// An object, unless there is no frontmatter.
  json::Value frontmatter() const { return frontmatter_; }

  /// The range of a block or a link; the start of the file when the source map has none.
  spi::SourceRange rangeFor(json::Value object) const;

 private:
  void collect(json::Value blocks);

  const spi::ProjectionSourceMap* sourceMap_;
  json::Value frontmatter_;
  std::vector<json::Value> headings_;
  std::vector<json::Value> lists_;
  std::vector<json::Value> codeBlocks_;
  std::vector<json::Value> links_;
};

}  // namespace vostrela::markdown
