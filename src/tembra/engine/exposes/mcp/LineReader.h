#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "tembra/engine/util/Event.h"

namespace tembra::engine {

/// Reads lines of bounded size from a file descriptor. A line ends at LF or at CR, so CR LF gives
/// an empty line after it.
class LineReader {
 public:
  struct Line {
    std::string text;
    /// Such a line has no text.
    bool isTooLong = false;
  };

  /// Setting `cancelled` ends a wait for input.
  LineReader(int input, std::size_t max_size, const Event& cancelled)
      : input_(input), maxSize_(max_size), cancelled_(cancelled) {}

  /// Nothing at the end of the input and when cancelled. Throws IoError.
  std::optional<Line> next();

 private:
  /// False when cancelled.
  bool refill();
  void append(Line& line, std::string_view piece) const;

  int input_;
  std::size_t maxSize_;
  const Event& cancelled_;
  std::array<char, 8192> buffer_;
  std::string_view unread_;
  bool ended_ = false;
};

}  // namespace tembra::engine
