#pragma once

#include <memory>
#include <utility>

#include "json/Value.h"

namespace json {

class Arena;

/// Owns a root value and everything below it. Copies share the values.
class Tree {
 public:
  /// The tree of the missing value.
  Tree() = default;

  Value root() const& { return root_; }
  Value root() const&& = delete;  // would dangle

  friend bool operator==(const Tree& left, const Tree& right) { return left.root_ == right.root_; }

 private:
  friend class Builder;

  Tree(std::shared_ptr<const Arena> arena, Value root) : arena_(std::move(arena)), root_(root) {}

  std::shared_ptr<const Arena> arena_;
  Value root_;
};

}  // namespace json
