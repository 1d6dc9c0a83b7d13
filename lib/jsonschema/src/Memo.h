#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <utility>

#include "DynamicScope.h"
#include "Program.h"
#include "json/Value.h"

namespace jsonschema {

/// The results of costly pairs of a node and a value. Without it, alternatives that each descend
/// into the same value would take exponential time.
template <class Result>
class Memo {
 public:
  const Result* find(const Node& node, json::Value value, DynamicScope::Id scope) const {
    if ((nodes_ & bitOf(node)) == 0) return nullptr;
    const auto found = results_.find(keyOf(node, value, scope));
    return found != results_.end() ? &found->second : nullptr;
  }

  void put(const Node& node, json::Value value, DynamicScope::Id scope, Result result) {
    nodes_ |= bitOf(node);
    results_.insert_or_assign(keyOf(node, value, scope), std::move(result));
  }

 private:
  using Key = std::array<std::uint64_t, 4>;

  struct Hash {
    std::size_t operator()(const Key& key) const {
      std::uint64_t hash = 0;
      for (const std::uint64_t word : key) hash = std::rotl(hash ^ word, 29) * 0x9E3779B97F4A7C15;
      return hash;
    }
  };

  static std::uint64_t bitOf(const Node& node) {
    return std::uint64_t{1} << reinterpret_cast<std::uintptr_t>(&node) / sizeof node % 64;
  }

  // A value is a view, so its two words identify it.
  static Key keyOf(const Node& node, json::Value value, DynamicScope::Id scope) {
    const auto words = std::bit_cast<std::array<std::uint64_t, 2>>(value);
    return {reinterpret_cast<std::uintptr_t>(&node), words[0], words[1], scope};
  }

  std::uint64_t nodes_ = 0;  // a filter that spares most lookups
  std::unordered_map<Key, Result, Hash> results_;
};

}  // namespace jsonschema
