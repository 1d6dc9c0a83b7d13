#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "spi/PathTable.h"
#include "spi/SourceMap.h"

namespace vostrela::spi {

/// The source map of JSON and YAML text, counting from 0. Most runs never ask for a range, so the
/// text is indexed on the first lookup.
class JacksonSourceMap final : public SourceMap {
 public:
  /// A map that knows no path when the format is another one or the text is malformed.
  static std::shared_ptr<const SourceMap> forContent(std::shared_ptr<const std::string> content,
                                                     std::string_view format);

  std::optional<SourceRange> resolve(std::string_view path) const override;

 private:
  JacksonSourceMap(std::shared_ptr<const std::string> content, bool is_yaml)
      : content_(std::move(content)), isYaml_(is_yaml) {}

  static PathTable index(const std::string& content, bool is_yaml);

  std::shared_ptr<const std::string> content_;
  bool isYaml_;
  mutable std::once_flag indexed_;
  mutable PathTable table_;
};

}  // namespace vostrela::spi
