#pragma once

#include <cstddef>
#include <map>
#include <string_view>

namespace vostrela::spi {

/// Finds where the scalars of one YAML text end. Asked for all of them in any order it stays
/// linear, also when the whole text is one line.
class YamlScalarEnds {
 public:
  explicit YamlScalarEnds(std::string_view content) : content_(content) {}

  /// The offset just after the scalar that starts at `start`. Only block scalars end on a later
  /// line.
  std::size_t endOfYamlScalar(std::size_t start);

 private:
  std::size_t endOfPlainScalar(std::size_t start);
  std::size_t endOfQuotedScalar(std::size_t start) const;
  std::size_t endOfBlockScalar(std::size_t start) const;
  static std::size_t indentOf(std::string_view line);

  /// The carriage return of a CR LF belongs to its line.
  bool endsLine(std::size_t at) const;
  bool startsComment(std::size_t at) const;
  std::string_view restOfLine(std::size_t from) const;

  std::string_view content_;
  std::map<std::size_t, std::size_t> longPlainEnds_;  // by start
};

}  // namespace vostrela::spi
