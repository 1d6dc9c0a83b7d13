#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "spi/ValueOutline.h"
#include "text/StringSet.h"

namespace vostrela::spi {

/// A table from path text to the first value of an outline with that path. It stores each shared
/// prefix once, and takes in a container's children only when a lookup passes through it.
///
/// Paths are cut before every "." and "[", also inside member names. Equal texts thus reach the
/// same entry however they were put together.
class PathTable {
 public:
  /// The outline must outlive the table.
  explicit PathTable(const ValueOutline& outline);

  std::optional<ValueOutline::Number> find(std::string_view path);

 private:
  using Path = std::uint32_t;
  static constexpr Path kEmptyPath = 0;
  static constexpr std::uint32_t kNone = std::numeric_limits<std::uint32_t>::max();

  struct Entry {
    ValueOutline::Number first = kNone;
    /// The head of the list of this path's containers whose children are not in the table yet.
    std::uint32_t unopened = kNone;
  };

  struct Unopened {
    ValueOutline::Number container;
    std::uint32_t next;
  };

  /// Takes the first segment off `rest` and returns the key of the link from `prefix` through it.
  std::string_view takeLink(Path prefix, std::string_view& rest);
  void record(Path prefix, std::string_view step, ValueOutline::Number value);
  void open(Path path);

  const ValueOutline& outline_;
  text::StringSet links_;  // number n is the path n + 1
  std::vector<Entry> entries_{Entry()};
  std::vector<Unopened> unopened_;
  std::string link_;
  std::string step_;
};

}  // namespace vostrela::spi
