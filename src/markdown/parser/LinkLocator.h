#pragma once

#include <cmark.h>

#include <string_view>
#include <vector>

namespace vostrela::markdown {

/// A link and its opening "[" or "<".
struct LocatedLink {
  cmark_node* node;
  const char* opening;
};

/// The links of a paragraph in document order, each found in `source`, the paragraph's text.
///
/// cmark's own positions miss some line ends, so the nodes are matched with the source: both hold
/// the same brackets in the same order, apart from those that make up the links.
std::vector<LocatedLink> locate_links(cmark_node* paragraph, std::string_view source);

}  // namespace vostrela::markdown
