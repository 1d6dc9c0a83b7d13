/*
 * Sorts the blocks of a projected document into flat lists by type, once, in the constructor. The
 * lists hold handles into the document, and `rangeFor` looks such a handle up in the document's
 * own source map.
 */
#include "markdown/projection/Projection.h"

#include "markdown/Findings.h"

namespace vostrela::markdown {

std::string_view link_kind(std::string_view target) {
  if (target.starts_with('#')) return kInternalAnchor;
  return target.starts_with("http://") || target.starts_with("https://") ? kExternal : kRelative;
}

Projection::Projection(const spi::Document& document)
    : sourceMap_(dynamic_cast<const spi::ProjectionSourceMap*>(&document.sourceMap())) {
  const json::Value content = document.root().value_or(json::Value())["document"];
  frontmatter_ = content["frontmatter"];
  collect(content["blocks"]);
}

spi::SourceRange Projection::rangeFor(json::Value object) const {
  return sourceMap_ != nullptr ? sourceMap_->rangeOf(object).value_or(kFileStart) : kFileStart;
}

// Depth first: a list is recorded before the blocks of its items, which keeps document order.
// Links are taken from paragraphs, and blocks of other types are passed over.
void Projection::collect(json::Value blocks) {
  for (const json::Value& block : blocks.elements()) {
    const std::string_view type = block["type"].asString();
    if (type == "paragraph") {
      const auto links = block["links"].elements();
      links_.insert(links_.end(), links.begin(), links.end());
    } else if (type == "heading") {
      headings_.push_back(block);
    } else if (type == "code-block") {
      codeBlocks_.push_back(block);
    } else if (type == "list") {
      lists_.push_back(block);
      for (const json::Value& item : block["items"].elements()) collect(item["blocks"]);
    }
  }
}

}  // namespace vostrela::markdown
