#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace text {

/// A line and a column in UTF-16 code units, both counted from 0.
struct Position {
  int line = 0;
  int column = 0;

  bool operator==(const Position&) const = default;
};

/// Turns ascending byte offsets into positions in one pass. LF, CR LF and CR each end a line;
/// a leading byte-order mark takes no column.
class TextCursor {
 public:
  explicit TextCursor(std::string_view text);

  /// An offset before the previous one gives the previous position.
  Position advanceTo(std::size_t offset);

 private:
  std::string_view text_;
  std::size_t offset_;
  Position position_;
};

/// The same positions for offsets in any order.
class PositionIndex {
 public:
  explicit PositionIndex(std::string_view text);

  Position positionOf(std::size_t offset) const;

 private:
  std::vector<TextCursor> cursors_;  // at even distances
};

}  // namespace text
