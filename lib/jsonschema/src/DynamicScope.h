#pragma once

#include <cstddef>
#include <map>
#include <utility>
#include <vector>

#include "Program.h"

namespace jsonschema {

/// The resources with dynamic anchors that validation has passed through on its way to a node.
class DynamicScope {
 public:
  /// The same for the same resources in the same order.
  using Id = std::size_t;

  /// Stays in a node's resource for as long as it lives.
  class Visit {
   public:
    Visit(DynamicScope& scope, const Node& node) : scope_(scope), outer_(scope.current_) {
      if (node.anchors != nullptr) scope.enter(*node.anchors);
    }
    Visit(const Visit&) = delete;
    Visit& operator=(const Visit&) = delete;
    ~Visit() { scope_.current_ = outer_; }

   private:
    DynamicScope& scope_;
    Id outer_;
  };

  Id id() const { return current_; }

  /// Where a link with an anchor leads from here.
  const Node& targetOf(const Link& link) const;

 private:
  struct Frame {
    Id outer;
    const DynamicAnchors* anchors;
  };

  void enter(const DynamicAnchors& anchors);
  const Node* find(const std::string& anchor) const;

  Id current_ = 0;  // a frame's position plus one
  std::vector<Frame> frames_;
  std::map<std::pair<Id, const DynamicAnchors*>, Id> known_;
};

}  // namespace jsonschema
