#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "json/Tree.h"
#include "spi/SourceMap.h"

namespace vostrela::spi {

/// The source map of a projection. Ranges belong to the objects of the tree, and a path is resolved
/// by following it: spelt out, the paths would grow with the square of the depth.
class ProjectionSourceMap final : public SourceMap {
 public:
  /// The range of one object. Objects are told apart by where their members lie, so of the empty
  /// ones a tree can give a range to one at most.
  class Entry {
   public:
    Entry(json::Value object, const SourceRange& range)
        : members_(reinterpret_cast<std::uintptr_t>(object.members().data())),
          range_(range),
          isEmpty_(object.size() == 0) {}

   private:
    friend class ProjectionSourceMap;

    std::pair<std::uintptr_t, bool> identity() const { return {members_, isEmpty_}; }

    std::uintptr_t members_;
    SourceRange range_;
    bool isEmpty_;
  };

  /// The entries come in any order. No name on the way to one may hold a "." or a "[".
  ProjectionSourceMap(json::Tree projection, std::vector<Entry> entries)
      : projection_(std::move(projection)), entries_(std::move(entries)) {}

  std::optional<SourceRange> resolve(std::string_view path) const override;

  /// For a walk over the projection, which has the value and so needs no path.
  std::optional<SourceRange> rangeOf(json::Value value) const;

 private:
  json::Tree projection_;
  mutable std::once_flag sorted_;
  mutable std::vector<Entry> entries_;
};

}  // namespace vostrela::spi
