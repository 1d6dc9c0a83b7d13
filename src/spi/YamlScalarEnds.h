#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "text/TextCursor.h"

namespace vostrela::spi {

/// Finds where the scalars of one YAML text end. Asked in text order it stays linear, also when
/// the whole text is one line.
class YamlScalarEnds {
 public:
  explicit YamlScalarEnds(std::string_view content);

  /// The position just after the scalar; `start` itself when that lies outside the text. Only
  /// block scalars end on a later line.
  text::Position endOfYamlScalar(text::Position start);

 private:
  /// Where the plain scalars of the current line that start before `commentByte` end.
  struct PlainEnd {
    std::size_t commentByte;
    int column;
  };

  bool seek(text::Position position);
  int columnOf(std::size_t byte) const;
  text::Position endOfPlainScalar();
  text::Position endOfQuotedScalar() const;
  text::Position endOfBlockScalar() const;
  static std::size_t indentOf(std::string_view line);

  std::vector<std::string_view> lines_;
  // The start of the current scalar: its position, its line and its offset in that line.
  text::Position start_;
  std::string_view line_;
  std::size_t byte_ = 0;
  std::optional<PlainEnd> plainEnd_;
};

}  // namespace vostrela::spi
