/*
 * Answers scope queries by comparing addresses: a tree's elements lie in one array in document
 * order, so the descendants of a scope form one contiguous run of the sorted pointers.
 */
#include "htmltree/Selection.h"

#include <algorithm>

namespace htmltree {
namespace {

const Element* last_of(const Element& scope) { return &scope + scope.descendants().size(); }

}  // namespace

Selection::Selection(const Tree& tree, std::string_view tag)
    : Selection(tree, [tag](const Element& element) { return element.tag() == tag; }) {}

Elements Selection::within(const Element& scope) const {
  const auto begin = std::ranges::upper_bound(elements_, &scope);
  return {begin, std::upper_bound(begin, elements_.end(), last_of(scope))};
}

std::vector<const Element*> Selection::within(Elements scopes) const {
  std::vector<const Element*> found;
  const Element* covered = nullptr;
  for (const Element* scope : scopes) {
    // A scope inside an earlier one adds nothing new: if element 3 covers up to 7, scope 5 is
    // skipped.
    if (covered != nullptr && scope <= covered) continue;
    covered = last_of(*scope);
    const Elements inside = within(*scope);
    found.insert(found.end(), inside.begin(), inside.end());
  }
  return found;
}

}  // namespace htmltree
