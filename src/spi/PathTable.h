#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "spi/SourceRange.h"
#include "text/StringSet.h"

namespace vostrela::spi {

/// A table from path text to range that stores each shared prefix once, so that its size follows
/// the document's and not the summed length of all its paths.
///
/// Paths are cut before every "." and "[", also inside member names. Equal texts thus reach the
/// same entry however they were put together.
class PathTable {
 public:
  using Path = std::uint32_t;
  static constexpr Path kEmptyPath = 0;

  /// The path that is `prefix` followed by `step`. Unless `prefix` is empty, `step` starts with "."
  /// or "[".
  Path extend(Path prefix, std::string_view step);

  /// Does nothing when the path has a range already.
  void recordFirst(Path path, const SourceRange& range);

  std::optional<SourceRange> find(std::string_view path) const;

 private:
  text::StringSet links_;  // number n is the path n + 1
  std::vector<std::optional<SourceRange>> ranges_{std::nullopt};
};

}  // namespace vostrela::spi
