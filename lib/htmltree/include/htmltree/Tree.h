#pragma once

#include <cstddef>
#include <span>
#include <string_view>

#include "htmltree/Element.h"
#include "memory/Arena.h"

namespace htmltree {

/// Walks may recurse, and a JSON tree that spends two levels on each element stays within 1000.
inline constexpr std::size_t kMaxDepth = 498;

enum class Mode {
  Document,
  Fragment,  ///< The content of a body element, inside a wrapper of html, head and body.
};

/// The elements of a UTF-8 text, as HTML5 tree construction repairs it. Owns all of its texts and
/// never changes; any number of threads may parse at once.
class Tree {
 public:
  /// Throws IoError for markup that is nested deeper than kMaxDepth, that takes unreasonable time
  /// or memory for its size, or on which the parser gives up.
  explicit Tree(std::string_view source, Mode mode = Mode::Document);

  /// The html element.
  const Element& root() const { return elements_.front(); }
  /// In document order. The content of a template counts as its children.
  std::span<const Element> elements() const { return elements_; }
  /// Null when no element has that tag.
  const Element* first(std::string_view tag) const;

 private:
  memory::Arena arena_;
  std::span<const Element> elements_;
};

}  // namespace htmltree
