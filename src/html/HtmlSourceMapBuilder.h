#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "html/Elements.h"
#include "spi/ProjectionSourceMap.h"

namespace vostrela::html {

/// Collects the start tags behind the entries of one projection.
class HtmlSourceMapBuilder {
 public:
  /// Most elements are one node; some are an entry of a list as well.
  explicit HtmlSourceMapBuilder(std::size_t elements) { entries_.reserve(2 * elements); }

  /// Returns the entry.
  json::Value put(json::Value entry, const Element& element) {
    entries_.emplace_back(entry, rangeFor(element));
    return entry;
  }

  std::shared_ptr<const spi::SourceMap> build(const json::Tree& projection) && {
    return std::make_shared<spi::ProjectionSourceMap>(projection, std::move(entries_));
  }

 private:
  std::vector<spi::ProjectionSourceMap::Entry> entries_;
};

}  // namespace vostrela::html
