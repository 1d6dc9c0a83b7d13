#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace text {

/// Numbers distinct strings in the order of their arrival, without an allocation per string.
class StringSet {
 public:
  struct Insertion {
    std::size_t number;
    bool isNew;
  };

  Insertion insert(std::string_view string);
  std::optional<std::size_t> find(std::string_view string) const;

  std::size_t size() const { return ends_.size(); }

  /// Valid until the next insertion.
  std::string_view operator[](std::size_t number) const {
    const std::size_t start = number == 0 ? 0 : ends_[number - 1];
    return {bytes_.data() + start, ends_[number] - start};
  }

  /// Keeps the memory, so that a reused set stops allocating.
  void clear();

 private:
  struct Slot {
    std::uint32_t hash = 0;
    std::uint32_t numberPlusOne = 0;
  };

  std::size_t append(std::string_view string);
  std::size_t probe(std::string_view string, std::uint32_t hash) const;
  void growIndex();

  std::string bytes_;
  std::vector<std::size_t> ends_;
  std::vector<Slot> slots_;   // empty while a linear search is faster
  std::uint64_t filter_ = 0;  // a bit per string, which spares most of those searches
};

}  // namespace text
