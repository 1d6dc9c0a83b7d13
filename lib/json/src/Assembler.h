/*
 * Turns a flat run of tokens into a tree, with stacks shared by all open containers. Each start
 * records where its children begin, add() stores a value at the place the innermost container
 * gives it, and end() moves the children into the arena and adds the result to the parent. A name
 * must therefore come before its value.
 */
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Arena.h"
#include "json/Builder.h"

namespace json {

/// Builds a tree from the tokens of one value, in text order.
class Assembler {
 public:
  Assembler() = default;

  /// Strings and names that lie within `source` are not copied.
  explicit Assembler(const std::shared_ptr<const std::string>& source) : source_(*source) {
    builder_.arena_->retain(source);
  }

  Builder& builder() { return builder_; }
  Value string(std::string_view text) { return Builder::keptString(keep(text)); }

  void startObject() { open_.emplace_back() = {true, members_.size()}; }
  void startArray() { open_.emplace_back() = {false, elements_.size()}; }
  void name(std::string_view name) { members_.emplace_back().name = keep(name); }

  void add(Value value) {
    if (open_.empty()) {
      root_ = value;
    } else if (open_.back().isObject) {
      members_.back().value = value;
    } else {
      elements_.emplace_back() = value;
    }
  }

  /// Closes the innermost container and returns it.
  Value end() {
    // In [1,[2,3]] the inner array has first = 1: it takes elements 1 and 2, cuts the stack back
    // to one and is then added as element 1.
    const auto [is_object, first] = open_.back();
    open_.pop_back();
    Value container;
    if (is_object) {
      // The names went through keep() when they arrived, so they are not copied again.
      container = builder_.makeObject(std::span(members_).subspan(first), false);
      members_.resize(first);
    } else {
      container = builder_.array(std::span(elements_).subspan(first));
      elements_.resize(first);
    }
    add(container);
    return container;
  }

  bool isComplete() const { return !root_.isMissing(); }
  Tree finish() const { return builder_.finish(root_); }

 private:
  struct Container {
    bool isObject;
    std::size_t first;
  };

  std::string_view keep(std::string_view text) {
    // The text may belong to another buffer, and std::less orders unrelated pointers where a plain
    // < need not.
    const std::less<> before;
    const bool in_source = !before(text.data(), source_.data()) &&
                           before(text.data(), source_.data() + source_.size());
    return in_source ? text : builder_.keep(text);
  }

  Builder builder_;
  std::string_view source_;
  std::vector<Container> open_;
  // The children of all open containers, innermost last.
  std::vector<Member> members_;
  std::vector<Value> elements_;
  Value root_;
};

}  // namespace json
