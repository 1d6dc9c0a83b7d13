/*
 * Converts line numbers of the body to line numbers of the file and pairs them with JSON objects,
 * until `build` moves the pairs out, which is why it needs an rvalue.
 */
#pragma once

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "spi/ProjectionSourceMap.h"

namespace vostrela::markdown {

/// Collects the ranges of one projection, in lines of the whole file.
class MarkdownSourceMapBuilder {
 public:
  MarkdownSourceMapBuilder(int body_start_line, std::size_t expected_entries)
      : linesBefore_(body_start_line - 1) {
    entries_.reserve(expected_entries);
  }

  void putFrontmatter(json::Value object) {
    entries_.emplace_back(object, spi::SourceRange{1, 1, std::max(linesBefore_, 1), 1});
  }

  void put(json::Value object, int body_line) {
    const int line = linesBefore_ + body_line;
    entries_.emplace_back(object, spi::SourceRange{line, 1, line, 1});
  }

  std::shared_ptr<const spi::SourceMap> build(const json::Tree& projection) && {
    return std::make_shared<spi::ProjectionSourceMap>(projection, std::move(entries_));
  }

 private:
  int linesBefore_;
  std::vector<spi::ProjectionSourceMap::Entry> entries_;
};

}  // namespace vostrela::markdown
