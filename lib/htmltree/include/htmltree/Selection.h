#pragma once

#include <concepts>
#include <span>
#include <string_view>
#include <vector>

#include "htmltree/Tree.h"

namespace htmltree {

using Elements = std::span<const Element* const>;

/// Some elements of a tree in document order, gathered once so that nested scopes need no walks.
class Selection {
 public:
  Selection() = default;

  Selection(const Tree& tree, std::predicate<const Element&> auto matches) {
    for (const Element& element : tree.elements()) {
      if (matches(element)) elements_.push_back(&element);
    }
  }

  Selection(const Tree& tree, std::string_view tag);

  Elements all() const& { return elements_; }
  Elements all() const&& = delete;  // would dangle

  /// Those that are descendants of `scope`.
  Elements within(const Element& scope) const;
  /// Those that are descendants of any of `scopes`, which are in document order; each once.
  std::vector<const Element*> within(Elements scopes) const;

 private:
  std::vector<const Element*> elements_;
};

}  // namespace htmltree
