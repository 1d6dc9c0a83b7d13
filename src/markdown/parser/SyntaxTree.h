#pragma once

#include <cmark.h>

#include <memory>
#include <string_view>

#include "memory/RecyclingArena.h"

namespace vostrela::markdown {

/// The CommonMark 0.30 syntax tree of a text, which owns its nodes.
class SyntaxTree {
 public:
  /// Throws json::LimitError when parsing would take unreasonable memory or time.
  explicit SyntaxTree(std::string_view text);

  cmark_node* root() const { return root_; }

 private:
  std::unique_ptr<memory::RecyclingArena> arena_;
  cmark_node* root_ = nullptr;
};

/// Visits the nodes below `parent` in document order. `enter` says whether to go into a node, and
/// `leave` follows where it did. Quotes and emphases nest without bound, so this does not recurse.
void walk(cmark_node* parent, auto enter, auto leave) {
  cmark_node* container = parent;
  cmark_node* node = cmark_node_first_child(parent);
  while (node != nullptr || container != parent) {
    if (node == nullptr) {
      leave(container);
      node = cmark_node_next(container);
      container = cmark_node_parent(container);
    } else if (enter(node)) {
      container = node;
      node = cmark_node_first_child(node);
    } else {
      node = cmark_node_next(node);
    }
  }
}

void walk(cmark_node* parent, auto enter) {
  walk(parent, enter, [](cmark_node*) {});
}

}  // namespace vostrela::markdown
