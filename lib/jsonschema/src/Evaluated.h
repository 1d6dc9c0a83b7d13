#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace jsonschema {

/// The positions of the members or elements of one value that keywords have dealt with, for
/// "unevaluatedProperties" and "unevaluatedItems". The first 64 need no allocation.
class Evaluated {
 public:
  void add(std::size_t position) {
    if (position < kBits) {
      first_ |= bit(position);
      return;
    }
    if (more_.size() < position / kBits) more_.resize(position / kBits);
    more_[position / kBits - 1] |= bit(position);
  }

  void addAll() { hasAll_ = true; }

  void merge(const Evaluated& other) {
    hasAll_ |= other.hasAll_;
    first_ |= other.first_;
    if (more_.size() < other.more_.size()) more_.resize(other.more_.size());
    for (std::size_t at = 0; at < other.more_.size(); ++at) more_[at] |= other.more_[at];
  }

  bool contains(std::size_t position) const {
    if (hasAll_) return true;
    if (position < kBits) return (first_ & bit(position)) != 0;
    return position / kBits <= more_.size() && (more_[position / kBits - 1] & bit(position)) != 0;
  }

  /// How many were added one by one, which is how many a schema expects by name or position.
  std::size_t countExpected() const {
    std::size_t count = std::popcount(first_);
    for (const std::uint64_t word : more_) count += std::popcount(word);
    return count;
  }

 private:
  static constexpr std::size_t kBits = 64;

  static std::uint64_t bit(std::size_t position) { return std::uint64_t{1} << position % kBits; }

  std::uint64_t first_ = 0;
  std::vector<std::uint64_t> more_;
  bool hasAll_ = false;
};

}  // namespace jsonschema
