/*
 * Maps document paths to source positions for JSON and YAML; other formats get the empty map.
 * Creating a map only stores the text, and the first `resolve` builds the index that later calls
 * reuse. A path leads to a value, the value to an offset, and the offset to a line and column.
 */
#include "spi/JacksonSourceMap.h"

#include <utility>

#include "spi/Formats.h"
#include "spi/PathTable.h"
#include "spi/ValueOutline.h"
#include "spi/YamlScalarEnds.h"
#include "text/TextCursor.h"

namespace vostrela::spi {

// `paths` is built from `outline`, so `outline` must stay declared before it.
struct JacksonSourceMap::Index {
  Index(const std::string& content, bool is_yaml)
      : outline(content, is_yaml), paths(outline), positions(content), scalarEnds(content) {}

  ValueOutline outline;
  PathTable paths;
  text::PositionIndex positions;
  YamlScalarEnds scalarEnds;
};

JacksonSourceMap::JacksonSourceMap(std::shared_ptr<const std::string> content, bool is_yaml)
    : content_(std::move(content)), isYaml_(is_yaml) {}

// Defined here because destroying the index needs the complete `Index` type.
JacksonSourceMap::~JacksonSourceMap() = default;

std::shared_ptr<const SourceMap> JacksonSourceMap::forContent(
    std::shared_ptr<const std::string> content, std::string_view format) {
  if (format != Formats::kJson && format != Formats::kYaml) return empty();
  return std::shared_ptr<const SourceMap>(
      new JacksonSourceMap(std::move(content), format == Formats::kYaml));
}

std::optional<SourceRange> JacksonSourceMap::resolve(std::string_view path) const {
  // The lock covers the lookups as well as the lazy build, so concurrent calls take turns.
  const std::lock_guard lock(mutex_);
  if (!index_) index_ = std::make_unique<Index>(*content_, isYaml_);
  const auto value = index_->paths.find(path);
  if (!value) return std::nullopt;

  const std::size_t offset = index_->outline.offset(*value);
  const text::Position start = index_->positions.positionOf(offset);
  // Only YAML scalars get a real end; for JSON values and YAML containers the range is empty and
  // ends where it starts.
  const text::Position end =
      isYaml_ && index_->outline.isScalar(*value)
          ? index_->positions.positionOf(index_->scalarEnds.endOfYamlScalar(offset))
          : start;
  return SourceRange{start.line, start.column, end.line, end.column, /*zeroBased=*/true};
}

}  // namespace vostrela::spi
